// The package unit of the run-time package VexaBreltPkgD2011: its entry in the module list,
// its unit table and its exported entry points, so that the loader can load it on its own or
// as the design package's requirement. The entry point initializes no unit.
#include "mapping_model/StorageUnit.h"
#include "platform/packages/PackageModule.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/ModuleList.h"

#include <span>
#include <vector>

const TResourceEntry* RuntimePackageResources();

BRELT_MODULE_ENTRY(RuntimePackageResources())

namespace {

// The storage unit uses components and data access from the platform.
std::span<const TUnitEntry> Units() {
    static const std::vector<TUnitEntry> units = PackageUnitTable(
        PlatformUnitsNamed({"SysInit", "System", "SysUtils", "Classes", "DB"}), {StorageUnit}, "VexaBreltPkgD2011");
    return units;
}

} // namespace

BRELT_PACKAGE_EXPORTS(Units)
