/*
 * Converts little-endian UTF-16 bytes to UTF-8 in one pass, throwing at the first malformed unit,
 * so a caller gets the whole text or none.
 */
#include "platform/packages/PackageDescription.h"

#include "platform/rtl/Strings.h"

#include <cstdint>

std::string ReadPackageDescription(std::string_view bytes, const std::string& source) {
    const auto fail = [&](const std::string& problem) { throw EResourceFormatError(source + ": " + problem); };
    if (bytes.size() % 2 != 0)
        fail("an odd number of bytes, " + std::to_string(bytes.size()) + ", for 16-bit characters");
    std::size_t units = bytes.size() / 2;
    // The casts to unsigned char keep a byte such as 0xE9 from sign-extending into the upper bits.
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    // Drops one final 0 before the length test, so 1024 characters and their terminator, 2050
    // bytes, pass; a second 0 stays and fails in the loop.
    if (units > 0 && unit(units - 1) == 0)
        --units;
    // Counts 16-bit units, so a surrogate pair uses two.
    if (units > MaxDescriptionLength)
        fail(std::to_string(units) + " characters, more than the " + std::to_string(MaxDescriptionLength) + " allowed");
    std::string text;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t u = unit(i);
        if (u == 0)
            fail("a 0 character at position " + std::to_string(i + 1) + ", before the end");
        if (u < 0x20 || u == 0x7F)
            fail("control character " + std::to_string(u) + " at position " + std::to_string(i + 1));
        if (IsLowSurrogate(u))
            fail("an unpaired low surrogate at position " + std::to_string(i + 1));
        if (IsHighSurrogate(u)) {
            // A high surrogate in last place gets 0, which fails the next test without reading
            // past the units.
            const std::uint16_t low = i + 1 < units ? unit(i + 1) : 0;
            if (!IsLowSurrogate(low))
                fail("an unpaired high surrogate at position " + std::to_string(i + 1));
            AppendUtf8(text, SurrogatePairCodePoint(u, low));
            // Skips the low half, which the next turn would reject as unpaired.
            ++i;
            continue;
        }
        AppendUtf8(text, u);
    }
    return text;
}
