/*
 * Converts string contents between Windows-1252, UTF-16LE, UTF-8 and UTF-16 code units. Malformed
 * input is replaced or read another way, not reported: a lone surrogate becomes U+FFFD, and a byte
 * that starts no UTF-8 sequence is taken as Windows-1252. The functions share no mutable state, so
 * calls may come in any order.
 */
#include "platform/classes/FormStrings.h"

#include "platform/rtl/Strings.h"

namespace {

// The characters of $80 to $9F; the rest of the code page is Latin-1.
constexpr std::uint16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Unassigned bytes map to themselves, as 0x81 to U+0081, so every byte has a result.
std::uint32_t Windows1252Char(unsigned char c) { return c >= 0x80 && c < 0xA0 ? HighControls[c - 0x80] : c; }

// The code point of a well-formed UTF-8 sequence at s[i] and its length; length 0 when none
// starts there (overlong forms, surrogates and values past U+10FFFF are not well formed).
std::uint32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& length) {
    // Cleared first so that each early return reports failure; the returned 0 cannot, since a NUL
    // byte also decodes to 0, with length 1.
    length = 0;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        length = 1;
        return c;
    }
    std::size_t n = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read; i
    // must be below s.size().
    if (s.size() - i < n)
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 AF gives 0x2F, below the 0x800 that a
    // three-byte form must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    length = n;
    return cp;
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

// count is in code units, so bytes must hold at least 2 * count bytes.
std::string Utf16LeToUtf8(std::string_view bytes, std::size_t count) {
    std::string out;
    out.reserve(count);
    auto unit = [&](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
            const std::uint16_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner uses up one unit, so the unit after it is still
        // decoded by itself.
        AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? 0xFFFD : u);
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
            // One byte is taken, so the loop moves on: E9 before a letter becomes U+00E9.
            cp = Windows1252Char(static_cast<unsigned char>(text[i]));
            length = 1;
        }
        if (cp >= 0x10000) {
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
        i += length;
    }
    return units;
}

bool IsAsciiText(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
