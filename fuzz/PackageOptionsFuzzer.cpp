// The package-options reader on any bytes, as the host reads a library's PACKAGEOPTIONS. Its
// outcomes are the settings or an EResourceFormatError; any other exception escapes and counts
// as a finding. What it gives is bounded, and no key stands twice.
#include "fuzz/FuzzCheck.h"
#include "platform/classes/TypeInfo.h"
#include "platform/packages/PackageOptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TPackageOptions options;
    try {
        options = ReadPackageOptions(bytes, "fuzz.bpl(PACKAGEOPTIONS)");
    } catch (const EResourceFormatError&) {
        return 0;
    }
    FuzzCheck(options.Settings.size() <= MaxPackageOptions, "at most MaxPackageOptions settings");
    for (std::size_t i = 0; i < options.Settings.size(); ++i) {
        const std::string& key = options.Settings[i].first;
        FuzzCheck(IsUnitName(key) && key.find('.') == std::string::npos, "a key is an identifier");
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(!SameText(key, options.Settings[j].first), "no key stands twice");
    }
    return 0;
}
