#pragma once
// Loading and unloading packages, as the host does it (see README.md in this folder).
//
// LoadPackage opens the library (dlopen, RTLD_NOW | RTLD_LOCAL; its entry point enters it into
// the module list), reads its PACKAGEINFO and checks it: every required package must be one of
// the environment's own (EnvironmentPackages), or loaded already, or lie beside the requiring
// package, in which case it is loaded first and stays loaded as long as the requirer does; no
// contained unit but SysInit may already be contained by a loaded package or the environment
// (unless the package says pfIgnoreDupUnits). Then it calls Initialize and, for each contained
// unit in PACKAGEINFO order that exports one (RegisterProcName), Register.
//
// UnloadPackage calls Finalize, announces the package's module to the module list's unload
// procedures (NotifyModuleUnload: the class registry and the editor table drop what lies in
// it), closes the library and checks that it is really unmapped, so that a later load starts
// with the package's variables at zero; then it lets go of the packages it required.
//
// Loading a package that is loaded already counts one more load of it; it is unloaded when
// every load has been unloaded again. Nothing of a package that fails to load stays behind:
// no editor, no class, no unit left initialized, no mapping.
#include "platform/packages/PackageInfo.h"
#include "platform/packages/VersionInfo.h"
#include "platform/rtl/Resources.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TPackageErrorReason {
    NotFound,               // no such file
    NotAPackage,            // not a library, or one without package information or entry points
    RequiredPackageMissing, // a required package is neither loaded, nor the environment's, nor beside it
    DuplicateUnit,          // a contained unit is contained by a loaded package already
    InitializationFailed,   // Initialize raised; the package's units were finalized again
    RegistrationFailed,     // a Register procedure raised; the package was finalized again
    FinalizationFailed,     // Finalize raised; the package was unloaded all the same
    StillMapped,            // the library was closed but stays mapped
};

struct TPackageError {
    TPackageErrorReason Reason;
    std::string Text; // names the file and the cause
};

// What the host learns of a loaded package.
struct TLoadedPackage {
    std::string FileName; // absolute, symbolic links resolved
    HINSTANCE Instance = 0;
    TPackageInfo Info;                                   // flags, requires, contains, name
    std::string Description;                             // from DESCRIPTION; "" without one
    std::optional<TVersionInfo> Version;                 // from the version resource, when there is one
    std::vector<std::string> Units;                      // the unit table, in initialization order
    std::vector<std::string> RegisteredUnits;            // the contained units whose Register was called
    std::vector<const TLoadedPackage*> RequiredPackages; // the loaded packages it holds
};

struct TPackageLoadResult {
    const TLoadedPackage* Package = nullptr; // valid until the package is unloaded
    std::optional<TPackageError> Error;

    explicit operator bool() const { return Package != nullptr; }
};

TPackageLoadResult LoadPackage(const std::string& fileName);
// Unloads one load of the package; the package is gone even when an error is returned.
std::optional<TPackageError> UnloadPackage(const TLoadedPackage* package);
// In the order they finished loading.
std::vector<const TLoadedPackage*> LoadedPackages();

// The exported function or variable of that name in the package's own module (not one of a
// module it requires), or null.
void* GetPackageProc(const TLoadedPackage& package, const std::string& name);

// The packages that the environment itself provides (the platform stands in for all of them):
// a package may require them without their being loaded. Compared without regard to the case
// of A to Z.
std::span<const char* const> EnvironmentPackages();
bool IsEnvironmentPackage(std::string_view fileName);
