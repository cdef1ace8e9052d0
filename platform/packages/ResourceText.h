#pragma once
// The common shape of the package mechanism's text resources (package information, package
// options, version resource): UTF-8 lines, each ended by one line feed, the first naming the
// format and its version ("PACKAGEINFO 1"). The reader takes any bytes and raises
// EResourceFormatError, naming the source and the line, for anything else: more than
// MaxResourceTextSize bytes, a control character other than the line feed (no CR, tab or NUL),
// bytes that are not UTF-8, a line longer than MaxResourceLineLength, a last line without its
// line feed, or a first line other than the expected one. Readers of the formats build on it.
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EResourceFormatError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr std::size_t MaxResourceTextSize = 64 * 1024;
inline constexpr std::size_t MaxResourceLineLength = 1024;

// Named texts in their order, as the package options and the version resource hold them.
using TSettings = std::vector<std::pair<std::string, std::string>>;

// The value of the first setting of that key (compared without regard to the case of A to Z),
// or "" when there is none.
std::string SettingValue(const TSettings& settings, std::string_view key);

class TResourceTextReader {
public:
    // Checks the whole text and reads the first line, which must be "<format> 1".
    TResourceTextReader(std::string_view bytes, std::string_view format, std::string source);

    bool AtEnd() const { return FPos == FText.size(); }
    // The next line without its line feed; at the end it raises "ends before <what>".
    std::string_view ReadLine(std::string_view what);
    // Raises EResourceFormatError "<source>, line <n>: <problem>" for the line last read.
    [[noreturn]] void Fail(const std::string& problem) const;
    // A decimal count of at most four digits, no greater than limit.
    std::size_t ParseCount(std::string_view digits, std::size_t limit) const;
    // The words of a line, separated by single blanks; a blank at the start or the end, or two
    // in a row, raise. An empty line has no words.
    std::vector<std::string_view> Words(std::string_view line) const;
    // "<key>=<value>": the key an identifier without dots that none of the earlier settings has
    // (compared without regard to the case of A to Z), the value everything after the first '='.
    std::pair<std::string, std::string> ParseSetting(std::string_view text, const TSettings& earlier) const;

private:
    std::string_view FText;
    std::string FSource;
    std::size_t FPos = 0;
    int FLine = 0;
};

// A unit or package name: identifiers (a letter or '_', then letters, digits and '_') joined
// by single dots, at most 255 characters.
bool IsUnitName(std::string_view name);
// A package file name: letters, digits, '_', '-', '+' and '.', not starting with a dot (so no
// folder part, "." or ".."), at most 255 characters.
bool IsPackageFileName(std::string_view name);
