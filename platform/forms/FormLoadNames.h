#pragma once
// The names a load compares thousands of times: a module names the same few classes,
// properties and enumeration values over and over, spelt as the classes spell them. The
// load's caches keep what they found for a name in a slot of a small table, and compare a
// name with what the slot holds byte for byte before they ask a class's or a type's tables,
// which would hash the name or make a string of it.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace FormLoad {

// Whether a and b hold the same bytes: a name of up to sixteen bytes as two words that may
// overlap, without the call of memcmp that the loader's caches would make for each property
// of a module.
[[gnu::always_inline]] inline bool SameBytes(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (size >= 8 && size <= 16)
        return word(a.data()) == word(b.data()) && word(a.data() + size - 8) == word(b.data() + size - 8);
    if (size >= 4 && size < 8)
        return half(a.data()) == half(b.data()) && half(a.data() + size - 4) == half(b.data() + size - 4);
    return a == b;
}

constexpr int FoundSlotBits = 7;
constexpr std::size_t FoundSlots = std::size_t{1} << FoundSlotBits;

// Where the caches keep what they found for a name of an owner (a class, a type): from the
// owner's address, the name's size and its first and last eight bytes (its whole, for most
// names), mixed by a multiply whose high bits give the slot. Names that share a size and
// their ends (TWideMemoField, TDateTimeField) would share a slot and push each other out,
// thousands of times.
inline std::size_t NameSlot(std::string_view name, std::uintptr_t owner) {
    const std::size_t size = name.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
        std::memcpy(&first, name.data(), 8);
        std::memcpy(&last, name.data() + size - 8, 8);
    } else if (size >= 4) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::memcpy(&a, name.data(), 4);
        std::memcpy(&b, name.data() + size - 4, 4);
        first = a;
        last = b;
    } else {
        for (const char c : name)
            first = first << 8 | static_cast<unsigned char>(c);
    }
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t key = (owner ^ size) * Multiplier;
    key = (std::rotl(key, 23) ^ first) * Multiplier;
    key = (std::rotl(key, 23) ^ last) * Multiplier;
    return static_cast<std::size_t>(key >> (64 - FoundSlotBits));
}

// What a cache found for names, by the slots of NameSlot: an entry stands in its name's slot or
// in the one beside it (slot ^ 1), so that two names of a module that share a slot, as their
// owners' addresses may make them in one process and not in another, do not push each other
// out of it thousands of times. TEntry{} is an empty entry.
template <class TEntry> class TNameCache {
public:
    // The entry in slot, else beside it, for which found holds; null for none.
    template <class F> [[gnu::always_inline]] const TEntry* Find(std::size_t slot, const F& found) const {
        if (found(FEntries[slot]))
            return &FEntries[slot];
        if (found(FEntries[slot ^ 1]))
            return &FEntries[slot ^ 1];
        return nullptr;
    }

    // Keeps entry in slot; an entry that stood there moves beside it.
    void Keep(std::size_t slot, const TEntry& entry) {
        if (!(FEntries[slot] == TEntry{}))
            FEntries[slot ^ 1] = FEntries[slot];
        FEntries[slot] = entry;
    }

private:
    std::array<TEntry, FoundSlots> FEntries{};
};

} // namespace FormLoad
