/*
 * Loads design packages through the platform's loader and reports what they brought. While a
 * THostPackages object lives, its own FSplash stands in the global SplashScreenServices, so
 * entries that packages add as they initialize land there; each Load then records which entries
 * are new and which property editors belong to the package's module. Json() builds the report from
 * the loader's list of loaded packages rather than from FPackages, and PrintText writes that same
 * report as text.
 */
#include "host/commands/HostPackages.h"

#include "host/dialog/DialogLayout.h"
#include "platform/designide/PropertyEditorRegistry.h"

#include <filesystem>
#include <unistd.h>

THostPackage LoadHostPackage(const std::string& fileName, const TSplashScreenServices* splash) {
    // The entries already there are counted before the load, so that the copy below can start
    // after them: with 2 before and 3 after, only the entry at index 2 is taken. This relies on a
    // load only appending entries.
    const std::size_t entriesBefore = splash != nullptr ? splash->Entries().size() : 0;
    TPackageLoadResult result = LoadPackage(fileName);
    // Throwing here means that nothing is recorded for a failed load. The fixed text stands in
    // when the loader gave no error of its own.
    if (!result)
        throw Exception(result.Error ? result.Error->Text : fileName + ": the package could not be loaded");
    THostPackage package;
    package.Package = result.Package;
    if (splash != nullptr)
        package.SplashEntries.assign(splash->Entries().begin() + static_cast<std::ptrdiff_t>(entriesBefore),
                                     splash->Entries().end());
    package.Editors = RegisteredEditors(result.Package->Instance);
    return package;
}

// Goes through the whole registry and compares module handles. A registration without a component
// class gives "", which PrintText writes as "any component".
std::vector<TRegisteredEditor> RegisteredEditors(HINSTANCE module) {
    std::vector<TRegisteredEditor> editors;
    for (const TPropertyEditorRegistration& r : PropertyEditorRegistrations())
        if (r.Module == module)
            editors.push_back({r.PropertyType->Name, r.ComponentClass ? r.ComponentClass->ClassName : "",
                               r.PropertyName, r.EditorClass.Class->ClassName});
    return editors;
}

// The previous service is saved in the initializer list, before the body replaces it. The global
// then points into this object, so objects whose lives overlap must be destroyed in the reverse
// order of their creation for the right service to come back.
THostPackages::THostPackages() : FPreviousSplash(SplashScreenServices) { SplashScreenServices = &FSplash; }

THostPackages::~THostPackages() {
    // What was learnt of the packages' dialogs goes with them: another package of the same
    // names may lay its dialog out otherwise.
    ForgetDialogLayouts();
    // The last loaded goes first, so a package is unloaded before those loaded ahead of it.
    // FSplash stays the current service until all of them are unloaded, and only then is the
    // earlier one put back.
    for (auto it = FPackages.rbegin(); it != FPackages.rend(); ++it)
        UnloadPackage(it->Package);
    SplashScreenServices = FPreviousSplash;
}

// The package joins the list only once LoadHostPackage has returned, so a failed load leaves
// FPackages as it was.
void THostPackages::Load(const std::string& fileName) { FPackages.push_back(LoadHostPackage(fileName, &FSplash)); }

// The editors form one flat list across all packages, while the splash entries are those of every
// load together. A package without version information gets "" as its version.
nlohmann::ordered_json THostPackages::Json() const {
    using json = nlohmann::ordered_json;
    json packages = json::array();
    json editors = json::array();
    // A package loaded because another required it is listed too: it is loaded all the same.
    std::vector<const TLoadedPackage*> all = LoadedPackages();
    for (const TLoadedPackage* p : all) {
        json contains = json::array();
        for (const TContainedUnit& unit : p->Info.Contains)
            contains.push_back(unit.Name);
        packages.push_back({{"file", p->FileName},
                            {"description", p->Description},
                            {"version", p->Version ? p->Version->FileVersion.ToString() : std::string()},
                            {"requires", p->Info.Requires},
                            {"contains", std::move(contains)}});
        for (const TRegisteredEditor& r : RegisteredEditors(p->Instance))
            editors.push_back({{"propertyType", r.PropertyType},
                               {"componentClass", r.ComponentClass},
                               {"propertyName", r.PropertyName},
                               {"editor", r.EditorClass}});
    }
    json splash = json::array();
    for (const TSplashEntry& e : FSplash.Entries())
        splash.push_back({{"caption", e.Caption}, {"width", e.Picture.Width}, {"height", e.Picture.Height}});
    return {{"packages", std::move(packages)}, {"splash", std::move(splash)}, {"editors", std::move(editors)}};
}

void THostPackages::PrintText(std::ostream& out) const {
    // The text is read back from the JSON, so the two cannot differ in content. The keys used
    // below must match those in Json(): operator[] on this non-const object adds a null for an
    // unknown key, and get<std::string>() on a null throws.
    nlohmann::ordered_json info = Json();
    for (const auto& p : info["packages"]) {
        out << p["file"].get<std::string>() << "\n";
        out << "  description: " << p["description"].get<std::string>() << "\n";
        out << "  version: " << p["version"].get<std::string>() << "\n";
        out << "  requires:";
        for (const auto& r : p["requires"])
            out << " " << r.get<std::string>();
        out << "\n  contains:";
        for (const auto& u : p["contains"])
            out << " " << u.get<std::string>();
        out << "\n";
    }
    for (const auto& s : info["splash"])
        out << "splash: " << s["caption"].get<std::string>() << " (" << s["width"].get<int>() << "x"
            << s["height"].get<int>() << ")\n";
    for (const auto& e : info["editors"]) {
        // Empty names mean no restriction: with both empty the line ends "on any component, any
        // property"; with a property name of SQL it ends "property SQL".
        const std::string component = e["componentClass"].get<std::string>();
        const std::string name = e["propertyName"].get<std::string>();
        out << "editor: " << e["editor"].get<std::string>() << " for " << e["propertyType"].get<std::string>() << " on "
            << (component.empty() ? "any component" : component) << ", "
            << (name.empty() ? "any property" : "property " + name) << "\n";
    }
}

// On Linux /proc/self/exe links to the running executable, so the folder is right however the
// program was started. Only if the link cannot be read is argv0 used, resolved against the working
// directory. A program in /opt/tool/bin gives /opt/tool/bin/VexaBreltPkgDED2011.bpl; whether that
// file exists is not checked here.
std::string DefaultPackagePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv0);
    return (self.parent_path() / "VexaBreltPkgDED2011.bpl").string();
}
