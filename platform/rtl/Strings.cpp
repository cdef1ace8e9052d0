#include "platform/rtl/Strings.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offsets at which each character of s starts, plus s.size() at the end.
std::vector<size_t> CharStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])))
            starts.push_back(i);
    if (!s.empty() && starts.empty())
        starts.push_back(0);
    starts.push_back(s.size());
    return starts;
}

} // namespace

std::string Trim(const std::string& s) {
    size_t first = 0;
    size_t last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= 32)
        --last;
    return s.substr(first, last - first);
}

std::string LowerCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t LoadWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// FoldCase of each of the eight bytes of a word at once. A byte's low seven bits plus 0x3F
// carry into its top bit when they are 'A' or above, plus 0x25 when they are above 'Z'; no sum
// leaves its byte. A byte of 0x80 or above (a part of a UTF-8 sequence) never folds.
std::uint64_t FoldWord(std::uint64_t word) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    const std::uint64_t low = word & (0x7F * Ones);
    const std::uint64_t atLeastA = low + (0x80 - 'A') * Ones;
    const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * Ones;
    const std::uint64_t upper = atLeastA & ~aboveZ & ~word & (0x80 * Ones);
    return word | (upper >> 2);
}

} // namespace

bool EndsText(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const std::size_t size = a.size();
    if (size < 8) {
        for (std::size_t i = 0; i < size; ++i)
            if (FoldCase(a[i]) != FoldCase(b[i]))
                return false;
        return true;
    }
    // Eight bytes at a time: equal words need no folding, which is most of a name that matches.
    // The last word ends at the end, overlapping the one before when the size is no multiple
    // of eight.
    for (std::size_t i = 0;; i += 8) {
        const std::size_t at = i + 8 <= size ? i : size - 8;
        const std::uint64_t x = LoadWord(a.data() + at);
        const std::uint64_t y = LoadWord(b.data() + at);
        if (x != y && FoldWord(x) != FoldWord(y))
            return false;
        if (at + 8 == size)
            return true;
    }
}

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::size_t TTextHash::operator()(std::string_view s) const noexcept {
    // Over the folded words, so that names SameText calls equal hash alike; a multiply and a
    // rotation a word rather than a multiply a byte, as every lookup of a name hashes it. The
    // last word ends at the end, overlapping the one before; a name of less than eight bytes
    // is read as two overlapping halves, or as its first, middle and last byte.
    constexpr std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    const std::size_t size = s.size();
    const char* p = s.data();
    std::uint64_t hash = size * Multiplier;
    const auto mix = [&hash](std::uint64_t word) { hash = std::rotl((hash ^ FoldWord(word)) * Multiplier, 29); };
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            mix(LoadWord(p + i));
        mix(LoadWord(p + size - 8));
    } else if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, sizeof first);
        std::memcpy(&last, p + size - 4, sizeof last);
        mix(first | std::uint64_t{last} << 32);
    } else if (size > 0) {
        const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        mix(byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16);
    }
    hash ^= hash >> 32;
    hash *= Multiplier;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

std::string UpperCase(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

int Length(const std::string& s) {
    if (IsAscii(s))
        return static_cast<int>(s.size());
    return static_cast<int>(CharStarts(s).size()) - 1;
}

int Pos(const std::string& sub, const std::string& s) {
    if (sub.empty())
        return 0;
    size_t at = s.find(sub);
    if (at == std::string::npos)
        return 0;
    if (IsAscii(s))
        return static_cast<int>(at) + 1;
    int index = 1;
    for (size_t i = 0; i < at; ++i)
        if (!IsContinuation(static_cast<unsigned char>(s[i])))
            ++index;
    return index;
}

std::string Copy(const std::string& s, int index, int count) {
    if (index < 1)
        index = 1;
    if (count <= 0)
        return {};
    if (IsAscii(s)) {
        size_t from = static_cast<size_t>(index - 1);
        if (from >= s.size())
            return {};
        return s.substr(from, static_cast<size_t>(count));
    }
    std::vector<size_t> starts = CharStarts(s);
    size_t chars = starts.size() - 1;
    size_t from = static_cast<size_t>(index - 1);
    if (from >= chars)
        return {};
    size_t to = from + static_cast<size_t>(count);
    if (to > chars)
        to = chars;
    return s.substr(starts[from], starts[to] - starts[from]);
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string Format(const std::string& format, std::initializer_list<TVarRec> args) {
    std::string out;
    auto next = args.begin();
    auto fail = [&]() -> std::string {
        throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c != '%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        char conversion = format[++i];
        if (conversion == '%') {
            out += '%';
            continue;
        }
        if (next == args.end())
            fail();
        const TVarRec& arg = *next++;
        if (conversion == 's' || conversion == 'S') {
            if (const auto* str = std::get_if<std::string>(&arg))
                out += *str;
            else if (const auto* cstr = std::get_if<const char*>(&arg))
                out += *cstr ? *cstr : "";
            else
                fail();
        } else if (conversion == 'd' || conversion == 'D') {
            if (const auto* i64 = std::get_if<std::int64_t>(&arg))
                out += std::to_string(*i64);
            else if (const auto* i32 = std::get_if<int>(&arg))
                out += std::to_string(*i32);
            else
                fail();
        } else {
            fail();
        }
    }
    return out;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
