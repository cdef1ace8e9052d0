// The package unit of VexaBreltPkgDED2011: the module's entry point, the unit table and the
// exported entry points. The entry point only records HInstance and enters the module with its
// resources into the module list; every unit's work waits for Initialize.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"
#include "mapping_model/StorageUnit.h"
#include "platform/packages/PackageModule.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/ModuleList.h"
#include "registration/BreltWebDavRegDE.h"
#include "splash/BreltSplash.h"

#include <span>
#include <vector>

const TResourceEntry* PackageResources();

BRELT_MODULE_ENTRY(PackageResources())

namespace {

// In dependency order: the platform's units (the package's units use all of them: forms and
// dialogs, data access, the designer interfaces, the tools interface and Graphics for the
// splash bitmap), the run-time package's unit, then the package's own units.
std::span<const TUnitEntry> Units() {
    static const std::vector<TUnitEntry> units =
        PackageUnitTable({PlatformUnits().begin(), PlatformUnits().end()},
                         {StorageUnit,
                          {"BreltStorageFieldMappingEdit", BreltStorageFieldMappingEditInitialization,
                           BreltStorageFieldMappingEditFinalization},
                          {"BreltWebDavRegDE", BreltWebDavRegDEInitialization, BreltWebDavRegDEFinalization},
                          {"BreltSplash", BreltSplashInitialization, BreltSplashFinalization}},
                         "VexaBreltPkgDED2011");
    return units;
}

} // namespace

BRELT_PACKAGE_EXPORTS(Units)
