// The package-description reader on any bytes, as the host reads a library's DESCRIPTION. Its
// outcomes are UTF-8 text or an EResourceFormatError; any other exception escapes and counts as
// a finding. The text it gives is bounded, holds no control character, and is well-formed
// UTF-8: it goes straight into the package list and the JSON of the host.
#include "fuzz/FuzzCheck.h"
#include "platform/packages/PackageDescription.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The number of code points when text is well-formed UTF-8 (shortest forms, no surrogates,
// at most U+10FFFF), else -1.
long CodePoints(const std::string& text) {
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            length = 1;
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + length > text.size())
            return -1;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80)
                return -1;
            cp = cp << 6 | (d & 0x3F);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp < 0x20)
            return -1;
        i += length;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    try {
        text = ReadPackageDescription(bytes, "fuzz.bpl(DESCRIPTION)");
    } catch (const EResourceFormatError&) {
        return 0;
    }
    const long characters = CodePoints(text);
    FuzzCheck(characters >= 0, "the description is UTF-8 without control characters");
    FuzzCheck(static_cast<std::size_t>(characters) <= MaxDescriptionLength, "at most MaxDescriptionLength characters");
    return 0;
}
