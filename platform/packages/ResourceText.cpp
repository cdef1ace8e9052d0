/*
 * Validates a whole text resource up front, then hands it out line by line to the format readers.
 * The constructor scans the bytes once and consumes the header, so later parsing can rely on
 * bounded, terminated lines. ReadLine moves both the position and the line number that Fail
 * reports, so a line should be parsed before the next is read.
 */
#include "platform/packages/ResourceText.h"

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/MessageText.h"

namespace {

// The underscore counts as a letter, so both name checks accept it; bytes outside ASCII fail.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// FText only views the caller's bytes, so they must outlive the reader and the lines it returns.
TResourceTextReader::TResourceTextReader(std::string_view bytes, std::string_view format, std::string source)
    : FText(bytes), FSource(std::move(source)) {
    if (bytes.size() > MaxResourceTextSize)
        throw EResourceFormatError(FSource + ": " + std::to_string(bytes.size()) + " bytes, more than the " +
                                   std::to_string(MaxResourceTextSize) + " allowed");
    // The scan counts lines itself because FLine stays 0 until ReadLine runs.
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const auto fail = [&](const std::string& problem) {
            throw EResourceFormatError(FSource + ", line " + std::to_string(line) + ": " + problem);
        };
        if (c == '\n') {
            ++line;
            lineStart = ++i;
            continue;
        }
        if (c < 0x20 || c == 0x7F)
            fail("control character " + std::to_string(c));
        const std::size_t length = WellFormedUtf8Length(bytes.substr(i));
        // A zero length has to throw, or i would never advance.
        if (length == 0)
            fail("bytes that are not UTF-8");
        i += length;
        // Counts bytes without the line feed: 1024 pass, 1025 fail.
        if (i - lineStart > MaxResourceLineLength)
            fail("line longer than " + std::to_string(MaxResourceLineLength) + " bytes");
    }
    // This guarantee lets ReadLine search for a line feed without handling a miss.
    if (bytes.empty() || bytes.back() != '\n')
        throw EResourceFormatError(FSource + ", line " + std::to_string(line) + ": the last line has no line feed");
    std::string header = std::string(format) + " 1";
    if (ReadLine("the format line") != header)
        Fail("expected \"" + header + "\"");
}

std::string_view TResourceTextReader::ReadLine(std::string_view what) {
    if (AtEnd()) {
        ++FLine;
        Fail("ends before " + std::string(what));
    }
    const std::size_t end = FText.find('\n', FPos); // there is one: the text ends with a line feed
    std::string_view line = FText.substr(FPos, end - FPos);
    FPos = end + 1;
    ++FLine;
    return line;
}

void TResourceTextReader::Fail(const std::string& problem) const {
    throw EResourceFormatError(FSource + ", line " + std::to_string(FLine) + ": " + problem);
}

std::size_t TResourceTextReader::ParseCount(std::string_view digits, std::size_t limit) const {
    // Four digits cap the value at 9999, so the sum below cannot overflow; leading zeros are
    // accepted, 0042 giving 42.
    if (digits.empty() || digits.size() > 4)
        Fail("expected a count of one to four digits, got \"" + std::string(digits) + "\"");
    std::size_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c))
            Fail("expected a count, got \"" + std::string(digits) + "\"");
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (value > limit)
        Fail("count " + std::to_string(value) + " is more than the " + std::to_string(limit) + " allowed");
    return value;
}

std::vector<std::string_view> TResourceTextReader::Words(std::string_view line) const {
    std::vector<std::string_view> words;
    if (line.empty())
        return words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = line.find(' ', start);
        std::string_view word =
            line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
        // A trailing blank also lands here: for "A " the second pass starts at the end and finds
        // an empty word.
        if (word.empty())
            Fail("a stray blank");
        words.push_back(word);
        if (blank == std::string_view::npos)
            return words;
        start = blank + 1;
    }
}

std::pair<std::string, std::string> TResourceTextReader::ParseSetting(std::string_view text,
                                                                      const TSettings& earlier) const {
    // Only the first '=' splits, so A=b=c gives key A and value b=c; "=x" leaves an empty key,
    // which IsUnitName rejects.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        Fail("expected <key>=<value>, got \"" + std::string(text) + "\"");
    std::string key(text.substr(0, equals));
    if (!IsUnitName(key) || key.find('.') != std::string::npos)
        Fail("\"" + key + "\" is not a key");
    for (const auto& setting : earlier)
        if (SameText(setting.first, key))
            Fail("key " + key + " stands twice");
    return {std::move(key), std::string(text.substr(equals + 1))};
}

std::string SettingValue(const TSettings& settings, std::string_view key) {
    for (const auto& [k, v] : settings)
        if (SameText(k, std::string(key)))
            return v;
    // A caller cannot tell a missing key from one with an empty value.
    return "";
}

bool IsUnitName(std::string_view name) {
    if (name.empty() || name.size() > 255)
        return false;
    // True at the beginning and just after a dot, where only a letter may follow; this rejects 9a
    // and A..B.
    bool segmentStart = true;
    for (char c : name) {
        if (c == '.') {
            if (segmentStart)
                return false;
            segmentStart = true;
        } else if (segmentStart ? IsLetter(c) : (IsLetter(c) || IsDigit(c))) {
            segmentStart = false;
        } else {
            return false;
        }
    }
    // Still true here means a trailing dot, as in "A.".
    return !segmentStart;
}

bool IsPackageFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.')
        return false;
    for (char c : name)
        if (!(IsLetter(c) || IsDigit(c) || c == '-' || c == '+' || c == '.'))
            return false;
    return true;
}
