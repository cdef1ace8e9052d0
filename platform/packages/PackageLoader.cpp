/*
 * Loads packages as shared libraries, with the packages they require, and unloads them again.
 * LoadPackage calls Load, which checks the file, opens it, and passes a record through Examine,
 * Require, CheckUnits and Start; Require calls Load again for packages not loaded yet. A finished
 * record enters the list Loaded, which all lookups share, and its count tells how many loads are
 * still to be given back. Failures travel as TLoadFailure, and Abandon undoes the unfinished load.
 * Unload finalizes and closes a package when its count reaches 0, then gives back the packages it
 * required.
 */
#include "platform/packages/PackageLoader.h"

#include "platform/packages/LibraryImage.h"
#include "platform/packages/PackageDescription.h"
#include "platform/packages/PackageModule.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/ModuleList.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <array>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// A requirement with one of these names counts as met: Require neither looks for a file nor
// records a dependency for it.
constexpr std::array<const char*, 16> Environment = {
    "rtl150.bpl",
    "vcl150.bpl",
    "vclx150.bpl",
    "vclimg150.bpl",
    "vclie150.bpl",
    "vcldb150.bpl",
    "dbrtl150.bpl",
    "dsnap150.bpl",
    "inet150.bpl",
    "soaprtl150.bpl",
    "xmlrtl150.bpl",
    "designide150.bpl",
    "DbxCommonDriver150.bpl",
    "IndyCore150.bpl",
    "IndySystem150.bpl",
    "IndyProtocols150.bpl",
};

using TProc = void (*)();

// Callers hold the address of Package as the package's identity. Each record is therefore
// allocated on its own, so that its address stays the same while the list grows and shrinks.
struct TPackageRecord {
    TLoadedPackage Package;
    // Null while Require has the library closed, which tells Abandon that there is nothing to
    // close.
    void* Handle = nullptr;
    // One for each LoadPackage that returned the package and one for each loaded package that
    // requires it. Stays 0 until the load has succeeded.
    int Loads = 0;
};

std::vector<std::unique_ptr<TPackageRecord>>& Loaded() {
    // Allocated and never destroyed, so the end of the process does not destroy the records while
    // other code may still ask for them.
    static auto* loaded = new std::vector<std::unique_ptr<TPackageRecord>>();
    return *loaded;
}

// Raised inside the loader and turned into a result where LoadPackage returns.
struct TLoadFailure {
    TPackageError Error;
};

std::string DlError() {
    // dlerror clears the message as it returns it, so a second call for the same failure would
    // give null.
    const char* text = dlerror();
    return text != nullptr ? text : "no reason given";
}

[[noreturn]] void Fail(TPackageErrorReason reason, std::string text) { throw TLoadFailure{{reason, std::move(text)}}; }

TPackageRecord* FindRecord(const TLoadedPackage* package) {
    // Compares addresses without following the pointer, so a caller may ask about a package that
    // has been unloaded since.
    for (auto& record : Loaded())
        if (&record->Package == package)
            return record.get();
    return nullptr;
}

// Expects a canonical path, as Load stores it; the comparison is exact.
TPackageRecord* FindByPath(const std::string& fileName) {
    for (auto& record : Loaded())
        if (record->Package.FileName == fileName)
            return record.get();
    return nullptr;
}

// A loaded package whose file has that name, in whatever folder.
TPackageRecord* FindByName(std::string_view name) {
    for (auto& record : Loaded())
        if (SameText(fs::path(record->Package.FileName).filename().string(), std::string(name)))
            return record.get();
    return nullptr;
}

void* OwnSymbol(void* handle, HINSTANCE instance, const std::string& name) {
    // Drops an older message, so that a later DlError does not report it.
    dlerror();
    void* symbol = dlsym(handle, name.c_str());
    // dlsym also searches the modules the library requires; only the library's own count.
    if (symbol == nullptr || FindHInstance(symbol) != instance)
        return nullptr;
    return symbol;
}

// Gives null when the library does not export the name. The calls of Initialize and Finalize go
// without a test because Examine has refused packages that lack them.
TProc OwnProc(const TPackageRecord& record, const std::string& name) {
    return reinterpret_cast<TProc>(OwnSymbol(record.Handle, record.Package.Instance, name));
}

// Closes the library and tells whether it is still mapped afterwards.
std::optional<TPackageError> CloseLibrary(void* handle, const std::string& fileName) {
    dlclose(handle);
    // RTLD_NOLOAD opens the library only when it is still mapped and then adds a reference, which
    // the dlclose below gives back. Null means that it is gone.
    if (void* again = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD)) {
        dlclose(again);
        return TPackageError{TPackageErrorReason::StillMapped,
                             "Package " + fileName +
                                 " was closed but stays mapped, so a later load would find its "
                                 "variables as they were"};
    }
    return std::nullopt;
}

std::optional<TPackageError> Unload(TPackageRecord* record);

// Undoes what a load that failed before it finished had done: the registrations of the
// package's module, the library and the packages it had acquired.
void Abandon(TPackageRecord& record, TPackageError& error) {
    // Still 0 when Examine failed before it had found the module.
    if (record.Package.Instance != 0)
        NotifyModuleUnload(record.Package.Instance);
    if (record.Handle != nullptr)
        if (std::optional<TPackageError> closed = CloseLibrary(record.Handle, record.Package.FileName))
            error.Text += "; " + closed->Text;
    // Each entry stands for one load this package holds, so each gets one Unload, in the reverse
    // of the order in which they were acquired.
    for (auto it = record.Package.RequiredPackages.rbegin(); it != record.Package.RequiredPackages.rend(); ++it)
        if (TPackageRecord* required = FindRecord(*it))
            Unload(required);
}

std::string ExceptionText() {
    // Rethrows the exception being handled to learn its type, so it may only be called from inside
    // a catch block; elsewhere the bare throw would end the process.
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of an unknown kind";
    }
}

// Reads the package's identity and information; nothing of its code runs but GetPackageInfoTable.
void Examine(TPackageRecord& record) {
    // Require runs this a second time on the same record after reopening the library, so the
    // results of the first run are cleared; otherwise the units would be listed twice.
    TLoadedPackage& package = record.Package;
    const std::string& file = package.FileName;
    package.Units.clear();
    package.Description.clear();
    package.Version.reset();
    link_map* map = nullptr;
    // The link map gives the address of the library's dynamic section, which lies inside its
    // mapping and so leads to its module.
    if (dlinfo(record.Handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        Fail(TPackageErrorReason::NotAPackage, "Package " + file + " cannot be examined: " + DlError());
    package.Instance = FindHInstance(map->l_ld);
    std::optional<TResourceView> info = FindResource(package.Instance, PackageInfoResourceName, RT_RCDATA);
    if (!info)
        Fail(TPackageErrorReason::NotAPackage,
             file + " is not a package: it holds no package information (" + PackageInfoResourceName + ")");
    // Checked through OwnSymbol, because a plain dlsym would also find the entry points of a
    // library that this one depends on.
    for (const char* entry : {"Initialize", "Finalize", "GetPackageInfoTable"})
        if (OwnSymbol(record.Handle, package.Instance, entry) == nullptr)
            Fail(TPackageErrorReason::NotAPackage, file + " is not a package: it exports no " + entry);
    try {
        package.Info = ReadPackageInfo(info->Bytes(), file + "(" + PackageInfoResourceName + ")");
        if (auto description = FindResource(package.Instance, DescriptionResourceName, RT_RCDATA))
            package.Description =
                ReadPackageDescription(description->Bytes(), file + "(" + DescriptionResourceName + ")");
        if (auto version = FindResource(package.Instance, VersionResourceName, RT_VERSION))
            package.Version = ReadVersionInfo(version->Bytes(), file + "(version resource)");
    } catch (const EResourceFormatError& e) {
        Fail(TPackageErrorReason::NotAPackage, file + " is not a package: " + e.Message);
    }
    using TGetTable = const TPackageInfoTable* (*)();
    auto getTable = reinterpret_cast<TGetTable>(OwnSymbol(record.Handle, package.Instance, "GetPackageInfoTable"));
    const TPackageInfoTable* table = getTable();
    // An absent array is accepted only together with a count of 0, when the loop below does not
    // touch it.
    if (table == nullptr || (table->UnitCount > 0 && table->UnitInfo == nullptr))
        Fail(TPackageErrorReason::NotAPackage, file + " is not a package: it gives no unit table");
    // A unit without a name keeps its place as an empty string, so the positions match those of
    // the table.
    for (std::size_t i = 0; i < table->UnitCount; ++i)
        package.Units.emplace_back(table->UnitInfo[i].Name != nullptr ? table->UnitInfo[i].Name : "");
}

TPackageRecord* Load(const std::string& fileName, std::vector<std::string>& loading);

// Every required package: the environment's own, loaded already, or loaded now from beside
// the package. Those loaded now are loaded before the package is opened for good: opened as its
// dependencies, they would be bound in its symbol scope, where their references to names that
// the package defines as well (inline functions, type information) reach the package, which
// then stays mapped after it is closed for as long as they stay loaded. So the package is
// closed, they are loaded on their own, and the package is opened again.
void Require(TPackageRecord& record, std::vector<std::string>& loading) {
    TLoadedPackage& package = record.Package;
    const fs::path folder = fs::path(package.FileName).parent_path();
    std::vector<std::string> absent;
    // This pass loads nothing, so a package that is missing altogether is reported before any
    // other has been loaded on its account.
    for (const std::string& name : package.Info.Requires) {
        if (IsEnvironmentPackage(name) || FindByName(name) != nullptr)
            continue;
        std::error_code ec;
        if (!fs::exists(folder / name, ec))
            Fail(TPackageErrorReason::RequiredPackageMissing,
                 "Package " + package.FileName + " requires package " + name +
                     ", which is neither loaded nor the environment's own nor beside it");
        absent.push_back(name);
    }
    if (!absent.empty()) {
        // Still mapped afterwards only when something else had mapped it before.
        CloseLibrary(record.Handle, package.FileName);
        // Cleared at once: if one of the loads below fails, Abandon must not close the old handle
        // a second time.
        record.Handle = nullptr;
        for (const std::string& name : absent) {
            try {
                package.RequiredPackages.push_back(&Load((folder / name).string(), loading)->Package);
            } catch (TLoadFailure& failure) {
                // Each level puts its own sentence in front and rethrows the same object, changed
                // in place. When A requires B and B requires C, which is missing, the text names A
                // and B first and then the failure with C.
                failure.Error.Text = "Package " + package.FileName + " requires package " + name +
                                     ", which cannot be loaded: " + failure.Error.Text;
                throw;
            }
        }
        record.Handle = dlopen(package.FileName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (record.Handle == nullptr)
            Fail(TPackageErrorReason::NotAPackage,
                 package.FileName + " is not a package: it cannot be opened as a library: " + DlError());
        // Instance and the resource data belonged to the mapping just closed and have to be taken
        // from the new one.
        Examine(record);
    }
    for (const std::string& name : package.Info.Requires) {
        // Load has already counted the packages in absent for this one. If B and C are absent and
        // B requires C as well, loading B leaves C at 1, and this package's own Load of C makes it
        // 2.
        if (IsEnvironmentPackage(name) || std::find(absent.begin(), absent.end(), name) != absent.end())
            continue;
        TPackageRecord* required = FindByName(name);
        if (required == nullptr) // only when the file changed between the two openings
            Fail(TPackageErrorReason::RequiredPackageMissing,
                 "Package " + package.FileName + " requires package " + name + ", which is not loaded");
        ++required->Loads;
        package.RequiredPackages.push_back(&required->Package);
    }
}

// No contained unit but SysInit may be contained by the environment or a loaded package.
void CheckUnits(const TPackageRecord& record) {
    // Runs while the record is not yet in Loaded, so the package is not compared with itself, but
    // is with the packages Require has just loaded.
    const TLoadedPackage& package = record.Package;
    // Only the flag of the package being loaded counts here, not that of the packages it is
    // compared with.
    if ((package.Info.Flags & pfIgnoreDupUnits) != 0)
        return;
    for (const TContainedUnit& unit : package.Info.Contains) {
        if (SameText(unit.Name, "SysInit"))
            continue;
        for (const TUnitEntry& own : PlatformUnits())
            if (SameText(unit.Name, own.Name))
                Fail(TPackageErrorReason::DuplicateUnit, "Package " + package.FileName + " contains unit " + unit.Name +
                                                             ", which the environment contains already");
        for (const auto& other : Loaded())
            for (const TContainedUnit& theirs : other->Package.Info.Contains)
                if (SameText(unit.Name, theirs.Name))
                    Fail(TPackageErrorReason::DuplicateUnit, "Package " + package.FileName + " contains unit " +
                                                                 unit.Name + ", which package " +
                                                                 other->Package.FileName + " contains already");
    }
}

// Initialize, then Register of each contained unit that has one.
void Start(TPackageRecord& record) {
    TLoadedPackage& package = record.Package;
    // Only the text outlives the handler. The exception itself may be of a type from the package,
    // whose library Abandon closes afterwards.
    std::optional<std::string> raised;
    try {
        OwnProc(record, "Initialize")();
    } catch (...) {
        raised = ExceptionText();
    }
    // The unit table has finalized the units it had initialized before the one that raised.
    if (raised)
        Fail(TPackageErrorReason::InitializationFailed,
             "Package " + package.FileName + " failed to initialize: " + *raised);

    for (const TContainedUnit& unit : package.Info.Contains) {
        TProc registerProc = OwnProc(record, RegisterProcName(unit.Name));
        // A unit without a Register procedure of its own is skipped and does not appear in
        // RegisteredUnits.
        if (registerProc == nullptr)
            continue;
        try {
            registerProc();
        } catch (...) {
            raised = ExceptionText();
        }
        // Initialize has succeeded by now, and Abandon does not call Finalize, so it has to happen
        // here, before the library is closed.
        if (raised) {
            try {
                OwnProc(record, "Finalize")();
            } catch (...) {
                *raised += "; then finalizing raised: " + ExceptionText();
            }
            Fail(TPackageErrorReason::RegistrationFailed,
                 "Register of unit " + unit.Name + " in package " + package.FileName + " raised: " + *raised);
        }
        package.RegisteredUnits.push_back(unit.Name);
    }
}

// Returns a record with one load counted for the caller, whether the package was loaded now or
// before. Each success must be matched by one Unload.
TPackageRecord* Load(const std::string& fileName, std::vector<std::string>& loading) {
    std::error_code ec;
    const fs::path path = fs::absolute(fileName, ec);
    if (ec || !fs::exists(path, ec))
        Fail(TPackageErrorReason::NotFound, "Package " + path.string() + " not found");
    if (!fs::is_regular_file(path, ec))
        Fail(TPackageErrorReason::NotAPackage, path.string() + " is not a package: it is not a file");
    // Resolves symbolic links and relative parts, so that two paths to one file find the same
    // record and do not load the package twice.
    const std::string file = fs::canonical(path, ec).string();
    if (ec)
        Fail(TPackageErrorReason::NotFound, "Package " + path.string() + " not found: " + ec.message());
    // A package already loaded is only counted; neither Initialize nor a Register runs again.
    if (TPackageRecord* loaded = FindByPath(file)) {
        ++loaded->Loads;
        return loaded;
    }
    // Packages under way are not in Loaded yet, so FindByPath misses them. When A requires B and B
    // requires A, loading holds A and B as A comes up again, and the load fails here instead of
    // recursing without end.
    if (std::find(loading.begin(), loading.end(), file) != loading.end())
        Fail(TPackageErrorReason::RequiredPackageMissing,
             "Package " + file + " requires itself, through the packages it requires");

    // The dynamic loader trusts what it maps; a library cut short would end the process.
    try {
        CheckLibraryFile(file);
    } catch (const ELibraryImageError& e) {
        Fail(TPackageErrorReason::NotAPackage,
             file + " is not a package: it cannot be opened as a library: " + e.Message);
    }
    // RTLD_NOW makes an unresolved function fail here and not at its first call. RTLD_LOCAL keeps
    // the package's symbols from serving libraries opened later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        Fail(TPackageErrorReason::NotAPackage,
             file + " is not a package: it cannot be opened as a library: " + DlError());
    auto record = std::make_unique<TPackageRecord>();
    record->Handle = handle;
    record->Package.FileName = file;
    loading.push_back(file);
    try {
        // The order matters: Require needs the information Examine reads, CheckUnits must see the
        // units of the required packages, and Start runs the package's procedures only after all
        // checks have passed.
        Examine(*record);
        Require(*record, loading);
        CheckUnits(*record);
        Start(*record);
    } catch (TLoadFailure& failure) {
        loading.pop_back();
        Abandon(*record, failure.Error);
        throw;
    }
    loading.pop_back();
    record->Loads = 1;
    // Appended only when complete, so a package always stands behind the packages it requires.
    Loaded().push_back(std::move(record));
    return Loaded().back().get();
}

std::optional<TPackageError> Unload(TPackageRecord* record) {
    // The record must be in Loaded, with at least one load left to give back.
    if (--record->Loads > 0)
        return std::nullopt;
    auto& loaded = Loaded();
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](const auto& r) { return r.get() == record; });
    // Taken off the list before Finalize runs, so code called from there no longer finds the
    // package, while owned keeps the record alive until the end. The pointer held by callers is
    // invalid afterwards.
    std::unique_ptr<TPackageRecord> owned = std::move(*it);
    loaded.erase(it);
    TLoadedPackage& package = owned->Package;

    std::optional<TPackageError> error;
    try {
        OwnProc(*owned, "Finalize")();
    } catch (...) {
        // A failure is noted but does not stop the unloading; of several errors, the first is
        // returned.
        error = TPackageError{TPackageErrorReason::FinalizationFailed,
                              "Package " + package.FileName + " raised while finalizing: " + ExceptionText()};
    }
    // Comes after Finalize, which may still use what is registered for the module, and before the
    // library's code is unmapped.
    NotifyModuleUnload(package.Instance);
    if (std::optional<TPackageError> closed = CloseLibrary(owned->Handle, package.FileName); closed && !error)
        error = closed;
    // Done after the package itself is closed, since its code may use theirs up to that point.
    // Each Unload gives back one load, and goes on to that package's own requirements when its
    // count reaches 0.
    for (auto req = package.RequiredPackages.rbegin(); req != package.RequiredPackages.rend(); ++req)
        if (TPackageRecord* required = FindRecord(*req))
            if (std::optional<TPackageError> e = Unload(required); e && !error)
                error = e;
    return error;
}

} // namespace

TPackageLoadResult LoadPackage(const std::string& fileName) {
    std::vector<std::string> loading;
    try {
        // The list of packages under way starts empty for each call. On success the error is
        // empty, on failure the package is null.
        return {&Load(fileName, loading)->Package, std::nullopt};
    } catch (const TLoadFailure& failure) {
        return {nullptr, failure.Error};
    }
}

// Gives back one load. No error does not mean that the package is gone: it stays while other loads
// are counted.
std::optional<TPackageError> UnloadPackage(const TLoadedPackage* package) {
    TPackageRecord* record = FindRecord(package);
    if (record == nullptr)
        return TPackageError{TPackageErrorReason::NotFound, "No such package is loaded"};
    return Unload(record);
}

// Lists the packages in the order their loads finished, so each comes after those it requires. The
// pointers hold until the package is unloaded.
std::vector<const TLoadedPackage*> LoadedPackages() {
    std::vector<const TLoadedPackage*> packages;
    for (const auto& record : Loaded())
        packages.push_back(&record->Package);
    return packages;
}

void* GetPackageProc(const TLoadedPackage& package, const std::string& name) {
    const TPackageRecord* record = FindRecord(&package);
    // Gives null for a package no longer loaded and for a name that only a library it depends on
    // exports.
    return record != nullptr ? OwnSymbol(record->Handle, package.Instance, name) : nullptr;
}

std::span<const char* const> EnvironmentPackages() { return Environment; }

bool IsEnvironmentPackage(std::string_view fileName) {
    // Expects a bare file name: with a folder in front, none of the names matches.
    return std::any_of(Environment.begin(), Environment.end(),
                       [&](const char* name) { return SameText(name, std::string(fileName)); });
}
