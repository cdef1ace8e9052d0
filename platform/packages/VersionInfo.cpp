/*
 * Turns the bytes of a version resource into two four-part numbers and a list of keyed texts. One
 * reader is passed along and consumed line by line, so the order of the reads is the order the
 * format demands: file version, product version, then texts until the end. The checks report
 * through the reader's Fail, and the code after them relies on it not returning.
 */
#include "platform/packages/VersionInfo.h"

namespace {

TVersionNumber ParseVersion(const TResourceTextReader& reader, std::string_view text) {
    TVersionNumber version;
    std::size_t start = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        // The last part runs to the end of the text, so a fifth number falls to the digit check:
        // "1.2.3.4.5" leaves "4.5" here, and its dot is refused.
        const std::size_t dot = part < 3 ? text.find('.', start) : text.size();
        if (dot == std::string_view::npos)
            reader.Fail("expected four numbers joined by dots, got \"" + std::string(text) + "\"");
        std::string_view digits = text.substr(start, dot - start);
        // Five digits give at most 99999, so value cannot wrap before the range check; leading
        // zeros pass, and "00012" reads as 12.
        if (digits.empty() || digits.size() > 5)
            reader.Fail("expected a number of one to five digits, got \"" + std::string(digits) + "\"");
        std::uint32_t value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                reader.Fail("expected a number, got \"" + std::string(digits) + "\"");
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        if (value > 65535)
            reader.Fail("version number " + std::to_string(value) + " is above 65535");
        version.Parts[part] = static_cast<std::uint16_t>(value);
        start = dot + 1;
    }
    return version;
}

TVersionNumber ReadVersionLine(TResourceTextReader& reader, std::string_view keyword) {
    std::string_view line = reader.ReadLine(keyword);
    std::vector<std::string_view> words = reader.Words(line);
    if (words.size() != 2 || words[0] != keyword)
        reader.Fail("expected \"" + std::string(keyword) + " <a>.<b>.<c>.<d>\", got \"" + std::string(line) + "\"");
    return ParseVersion(reader, words[1]);
}

} // namespace

std::string TVersionNumber::ToString() const {
    return std::to_string(Parts[0]) + "." + std::to_string(Parts[1]) + "." + std::to_string(Parts[2]) + "." +
           std::to_string(Parts[3]);
}

TVersionInfo ReadVersionInfo(std::string_view bytes, const std::string& source) {
    TResourceTextReader reader(bytes, "VERSIONINFO", source);
    TVersionInfo info;
    info.FileVersion = ReadVersionLine(reader, "FILEVERSION");
    info.ProductVersion = ReadVersionLine(reader, "PRODUCTVERSION");
    while (!reader.AtEnd()) {
        std::string_view line = reader.ReadLine("a text");
        // Checked once a further line is read, so 32 texts pass and a 33rd fails.
        if (info.Strings.size() == MaxVersionStrings)
            reader.Fail("more than " + std::to_string(MaxVersionStrings) + " texts");
        constexpr std::string_view prefix = "STRING ";
        if (!line.starts_with(prefix) || line.find('=') == std::string_view::npos)
            reader.Fail("expected \"STRING <key>=<value>\", got \"" + std::string(line) + "\"");
        // The earlier texts go along because a key may stand only once.
        info.Strings.push_back(reader.ParseSetting(line.substr(prefix.size()), info.Strings));
    }
    return info;
}
