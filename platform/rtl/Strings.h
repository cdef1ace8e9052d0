#pragma once
// String routines as the package calls them. Strings hold UTF-8; Pos, Copy and Length count
// characters (code points) from 1, so that no cut ever splits a character.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// Drops every leading and trailing character whose code is 32 or less.
std::string Trim(const std::string& s);
// Maps A to Z to a to z and leaves every other character as it is.
std::string LowerCase(const std::string& s);
std::string UpperCase(const std::string& s);
// Equal but for the case of A to Z: the one comparison of names, as the environment compares
// identifiers, resource names and file names of packages.
bool SameText(std::string_view a, std::string_view b);
// Whether s ends with suffix, compared as SameText compares (file extensions, class names).
bool EndsText(std::string_view s, std::string_view suffix);
// Below 0, 0 or above 0 as a sorts before, with or after b when A to Z count as a to z.
int CompareText(std::string_view a, std::string_view b);
// Hash and equality of names as SameText compares them, for maps keyed by a name.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept;
};
struct TTextEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return SameText(a, b); }
};

// Characters in s.
int Length(const std::string& s);
// Position (from 1) of the first occurrence of sub in s; 0 when absent or sub is empty.
int Pos(const std::string& sub, const std::string& s);
// Up to count characters of s from position index (from 1). An index below 1 counts as 1; an
// index past the end or a count of 0 or less gives "".
std::string Copy(const std::string& s, int index, int count);

// One argument of Format: a string for %s, an integer for %d.
using TVarRec = std::variant<std::string, const char*, std::int64_t, int>;
// Replaces %s and %d by the arguments in their order; %% is a percent sign. A missing
// argument or one of the wrong kind raises EConvertError naming the format.
std::string Format(const std::string& format, std::initializer_list<TVarRec> args);

std::string IntToStr(std::int64_t value);

// Appends the UTF-8 form of a code point (U+FFFD for one outside Unicode).
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// UTF-16's surrogates: a high one (D800 to DBFF) and a low one (DC00 to DFFF) after it stand
// for one code point above FFFF.
constexpr bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr std::uint32_t SurrogatePairCodePoint(std::uint32_t high, std::uint32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
