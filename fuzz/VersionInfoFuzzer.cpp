// The version-resource reader on any bytes, as the host reads a library's version resource.
// Its outcomes are the versions or an EResourceFormatError; any other exception escapes and
// counts as a finding. What it gives is bounded, and no key stands twice.
#include "fuzz/FuzzCheck.h"
#include "platform/classes/TypeInfo.h"
#include "platform/packages/VersionInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TVersionInfo info;
    try {
        info = ReadVersionInfo(bytes, "fuzz.bpl(VERSION 1)");
    } catch (const EResourceFormatError&) {
        return 0;
    }
    FuzzCheck(info.Strings.size() <= MaxVersionStrings, "at most MaxVersionStrings texts");
    for (std::size_t i = 0; i < info.Strings.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(!SameText(info.Strings[i].first, info.Strings[j].first), "no key stands twice");
    (void)info.FileVersion.ToString();
    return 0;
}
