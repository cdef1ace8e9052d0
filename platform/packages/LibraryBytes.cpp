/*
 * Writes numbers for refusals and bounds each read of a library image against the file's size
 * before any byte is fetched.
 */
#include "platform/packages/LibraryBytes.h"

#include <cstdio>

std::string HexNumber(std::uint64_t value) {
    // Two characters of prefix, at most 16 digits and the terminator make 19 bytes; zero gives
    // "0x0".
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

void TImageReader::Require(std::uint64_t offset, std::uint64_t length) const {
    if (!FitsIn(offset, length, FSize))
        FailLibraryImage("it is cut short: bytes " + std::to_string(offset) + " to " +
                         std::to_string(length > UINT64_MAX - offset ? UINT64_MAX : offset + length) +
                         " lie past its end at byte " + std::to_string(FSize));
}

void TImageReader::Read(std::uint64_t offset, std::size_t count, void* out) const {
    Require(offset, count);
    if (count > 0) // an empty table has no storage to fill
        FRead(offset, count, out);
}
