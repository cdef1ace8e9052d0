/*
 * Converts strings between the UTF-8 of the form tree and the encodings of form files, one
 * character at a time into a newly built result. Malformed input does not stop a conversion: a
 * lone surrogate is replaced and a stray byte is read as Windows-1252. The functions share no
 * state.
 */
#include "platform/forms/FormStrings.h"

#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"

namespace {

// The code point of a well-formed UTF-8 sequence at s[i] and its length; length 0 when none
// starts there (overlong forms, surrogates and values past U+10FFFF are not well formed).
std::uint32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& length) {
    length = WellFormedUtf8Length(s.substr(i));
    return length == 0 ? 0 : Utf8CodePoint(s.substr(i, length));
}

} // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out.push_back(ch);
        else
            AppendUtf8(out, Windows1252Char(c));
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes, std::size_t count) {
    std::string out;
    out.reserve(count);
    // The low byte comes first, so the bytes 3D D8 are the unit 0xD83D; bytes must hold at least 2
    // * count bytes.
    auto unit = [&](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t u = unit(i);
        if (IsHighSurrogate(u) && i + 1 < count) {
            const std::uint16_t low = unit(i + 1);
            if (IsLowSurrogate(low)) {
                AppendUtf8(out, SurrogatePairCodePoint(u, low));
                ++i;
                continue;
            }
        }
        // A high surrogate without its low half is replaced alone; the unit after it is then read
        // on its own.
        AppendUtf8(out, IsHighSurrogate(u) || IsLowSurrogate(u) ? 0xFFFD : u);
    }
    return out;
}

std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text) {
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        std::uint32_t cp = DecodeUtf8(text, i, length);
        if (length == 0) {
            // Only this one byte is consumed, and decoding resumes at the next: E9 before an ASCII
            // letter gives the unit 0x00E9.
            cp = Windows1252Char(static_cast<unsigned char>(text[i]));
            length = 1;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction: its upper bits give 0xD83D, its low ten
            // 0xDE00.
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
        i += length;
    }
    return units;
}

// An empty text counts as ASCII.
bool IsAsciiText(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
