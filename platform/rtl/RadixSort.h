#pragma once
// Sorting pairs of 32-bit words in linear time: a module's name index holds a pair (hash,
// place) for each of its tens of thousands of named objects, which a comparison sort takes
// several times as many steps over as a few passes of counting do.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace detail {

using TWordPair = std::pair<std::uint32_t, std::uint32_t>;

// Sorts pairs stably by one of their words (word picks it), eleven bits a pass from the
// lowest, between pairs and scratch (of the same size); a pass whose bits all of them share
// is left out. Returns where the sorted pairs are.
template <class Word> TWordPair* RadixSortByWord(TWordPair* pairs, TWordPair* scratch, std::size_t size, Word word) {
    constexpr int Bits = 11;
    constexpr int Passes = (32 + Bits - 1) / Bits;
    constexpr std::uint32_t Mask = (1u << Bits) - 1;
    // How many pairs hold each value of each pass's bits, all counted in one reading.
    std::array<std::array<std::uint32_t, 1u << Bits>, Passes> counts{};
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t w = word(pairs[i]);
        for (int pass = 0; pass < Passes; ++pass)
            ++counts[pass][(w >> (pass * Bits)) & Mask];
    }
    TWordPair* from = pairs;
    TWordPair* to = scratch;
    for (int pass = 0; pass < Passes; ++pass) {
        std::array<std::uint32_t, 1u << Bits>& count = counts[pass];
        const int shift = pass * Bits;
        if (count[(word(from[0]) >> shift) & Mask] == size)
            continue;
        // Each value's count becomes where its first pair goes.
        std::uint32_t place = 0;
        for (std::uint32_t& c : count)
            place += std::exchange(c, place);
        for (std::size_t i = 0; i < size; ++i)
            to[count[(word(from[i]) >> shift) & Mask]++] = from[i];
        std::swap(from, to);
    }
    return from;
}

} // namespace detail

// Sorts pairs into the order std::sort gives them: by first, then by second. Pairs added in
// the order of their second words (places in a text) need sorting by the first only.
inline void RadixSortPairs(std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    using detail::TWordPair;
    const std::size_t size = pairs.size();
    if (size < 2 || size > UINT32_MAX) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    std::vector<TWordPair> scratch(size);
    TWordPair* sorted = pairs.data();
    const bool inPlaceOrder = std::is_sorted(
        pairs.begin(), pairs.end(), [](const TWordPair& a, const TWordPair& b) { return a.second < b.second; });
    if (!inPlaceOrder)
        sorted = detail::RadixSortByWord(sorted, sorted == pairs.data() ? scratch.data() : pairs.data(), size,
                                         [](const TWordPair& p) { return p.second; });
    sorted = detail::RadixSortByWord(sorted, sorted == pairs.data() ? scratch.data() : pairs.data(), size,
                                     [](const TWordPair& p) { return p.first; });
    if (sorted != pairs.data())
        pairs.swap(scratch);
}
