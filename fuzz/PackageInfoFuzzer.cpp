// The package-information reader on any bytes, as the loader reads a library's PACKAGEINFO
// before it runs any of its code. Its outcomes are the information or an EResourceFormatError;
// any other exception escapes and counts as a finding. What it gives keeps every promise of
// the format: bounded lists of valid names, none twice, at most one main unit.
#include "fuzz/FuzzCheck.h"
#include "platform/classes/TypeInfo.h"
#include "platform/packages/PackageInfo.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TPackageInfo info;
    try {
        info = ReadPackageInfo(bytes, "fuzz.bpl(PACKAGEINFO)");
    } catch (const EResourceFormatError& e) {
        FuzzCheck(e.Message.rfind("fuzz.bpl(PACKAGEINFO)", 0) == 0, "an error names its source");
        return 0;
    }
    FuzzCheck(info.Requires.size() <= MaxRequiredPackages, "at most MaxRequiredPackages required");
    FuzzCheck(!info.Contains.empty() && info.Contains.size() <= MaxContainedUnits,
              "from 1 to MaxContainedUnits units contained");
    FuzzCheck(IsUnitName(info.Name), "the package's name is a unit name");
    FuzzCheck((info.Flags & ~unsigned{pfDesignOnly | pfRunOnly | pfIgnoreDupUnits}) == 0, "only known flags");
    for (std::size_t i = 0; i < info.Requires.size(); ++i) {
        FuzzCheck(IsPackageFileName(info.Requires[i]), "a required package is a package file name");
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(!SameText(info.Requires[i], info.Requires[j]), "no package is required twice");
    }
    int mainUnits = 0;
    for (std::size_t i = 0; i < info.Contains.size(); ++i) {
        const TContainedUnit& unit = info.Contains[i];
        FuzzCheck(IsUnitName(unit.Name), "a contained unit has a unit name");
        FuzzCheck((unit.Flags & ~unsigned{ufMainUnit | ufWeakUnit | ufImplicitUnit}) == 0, "only known unit flags");
        mainUnits += (unit.Flags & ufMainUnit) != 0;
        for (std::size_t j = 0; j < i; ++j)
            FuzzCheck(!SameText(unit.Name, info.Contains[j].Name), "no unit is contained twice");
    }
    FuzzCheck(mainUnits <= 1, "at most one main unit");
    return 0;
}
