/*
 * Walks text one UTF-8 sequence at a time and, where none starts, takes a single byte as
 * Windows-1252. WellFormedUtf8Length makes that choice for both the validity check and the
 * conversions, so they agree on what is well formed. The message functions first turn a bounded
 * prefix into valid one-line UTF-8 and then cut it. The way back to Windows-1252 decodes each
 * sequence to a code point and looks up its byte.
 */
#include "platform/rtl/MessageText.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <cstring>

namespace {

// Windows-1252's characters for the bytes 0x80 to 0x9F; 0 where it has none, which decodes
// to the control character of the same number.
constexpr std::uint16_t Windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Reads text[0] unconditionally, so text must not be empty; callers test their position against
// the size first.
std::size_t WellFormedUtf8Length(std::string_view text) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    if (c < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0)
            low = 0xA0; // no overlong forms
        else if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of text counts as malformed; this test must come before
    // text[1] is read.
    if (text.size() < length)
        return 0;
    const unsigned char second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80)
            return 0;
    return length;
}

std::uint32_t Windows1252Char(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && Windows1252High[c - 0x80] != 0)
        return Windows1252High[c - 0x80];
    return c;
}

// Takes the payload bits of the first byte, then six from each later one: E2 82 AC gives 0x2,
// 0x82, then 0x20AC. Nothing is checked, so the sequence must be one that WellFormedUtf8Length
// measured.
std::uint32_t Utf8CodePoint(std::string_view sequence) {
    const unsigned char c = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return c;
    std::uint32_t cp = c & (sequence.size() == 2 ? 0x1F : sequence.size() == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < sequence.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3F);
    return cp;
}

namespace {

// Appends text as valid UTF-8, with control characters as lineBreak or #nn when asked for.
void AppendShown(std::string& out, std::string_view text, bool oneLine) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (oneLine && (c < 0x20 || c == 0x7F)) {
            if (c == '\r' || c == '\n' || c == '\t') {
                // A CR LF pair becomes one blank, not two.
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                out.push_back(' ');
            } else {
                out += "#" + std::to_string(c);
            }
            ++i;
            continue;
        }
        const std::size_t length = WellFormedUtf8Length(text.substr(i));
        // ASCII has length 1, so only a byte from 0x80 up gets here. Just that byte is decoded,
        // and the next may start a valid sequence.
        if (length == 0) {
            AppendUtf8(out, Windows1252Char(c));
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
}

// At most maxBytes of the UTF-8 text, cut where a character begins, "..." when cut.
std::string Cut(std::string text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // Steps back over continuation bytes: "aé" (61 C3 A9) cut at 2 falls on A9, backs up to 1 and
    // gives "a...".
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Most of a module is ASCII: eight bytes of it at a time.
        std::uint64_t word;
        // The mask tests the top bit of all eight bytes at once; memcpy allows the read at any
        // alignment.
        while (i + 8 <= text.size() && (std::memcpy(&word, text.data() + i, 8), (word & 0x8080808080808080u) == 0))
            i += 8;
        if (i == text.size())
            break;
        const std::size_t length = WellFormedUtf8Length(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    AppendShown(out, text, false);
    return out;
}

std::string QuotedForMessage(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    // Two input bytes give at least one output byte (CR LF is the tightest case), so this prefix
    // still overfills maxBytes when the text is longer. A sequence split at the prefix's end lands
    // beyond the cut.
    AppendShown(shown, text.substr(0, maxBytes * 2 + 8), true);
    return "'" + Cut(std::move(shown), maxBytes) + "'";
}

std::string OneLineMessage(std::string_view message, std::size_t maxBytes) {
    std::string shown;
    AppendShown(shown, message.substr(0, maxBytes * 2 + 8), true);
    return Cut(std::move(shown), maxBytes);
}

int Windows1252Byte(std::uint32_t codePoint) {
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    // From 0x80 to 0x9F a code point keeps its number only where the byte is unassigned: U+0081
    // gives 0x81, but U+0080 gives -1, since byte 0x80 is the euro sign.
    if (codePoint <= 0xFF && !(codePoint <= 0x9F && Windows1252High[codePoint - 0x80] != 0))
        return static_cast<int>(codePoint);
    for (std::size_t k = 0; k < 32; ++k)
        if (Windows1252High[k] == codePoint)
            return static_cast<int>(0x80 + k);
    return -1;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = WellFormedUtf8Length(text.substr(i));
        // Length 1 is ASCII and length 0 a stray byte; both are copied unchanged.
        if (length <= 1) {
            out.push_back(text[i]);
            ++i;
            continue;
        }
        const int byte = Windows1252Byte(Utf8CodePoint(text.substr(i, length)));
        i += length;
        out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}
