/*
 * Keeps a set of packages loaded for the lifetime of one object and lists what they registered, as
 * JSON or as text. Construction puts the object's own splash service behind the global pointer,
 * loading comes after that so initializations can add to it, and destruction unloads the packages
 * before the old pointer returns. The text listing is made from the JSON, so both show the same
 * data. A separate function derives the default package's path from where the running program
 * lies.
 */
#include "host/HostPackages.h"

#include <filesystem>
#include <unistd.h>

// The old service is saved before the pointer is replaced. Objects of this class whose lifetimes
// overlap must therefore be destroyed in reverse order of construction, or a pointer to a
// destroyed service could be put back.
THostPackages::THostPackages() : FPreviousSplash(SplashScreenServices) { SplashScreenServices = &FSplash; }

THostPackages::~THostPackages() {
    for (auto it = FPackages.rbegin(); it != FPackages.rend(); ++it)
        UnloadPackage(*it);
    // Restored last, so that code run by an unload still finds FSplash behind the global pointer.
    SplashScreenServices = FPreviousSplash;
}

void THostPackages::Load(const std::string& fileName) {
    TPackageLoadResult result = LoadPackage(fileName);
    if (!result)
        throw Exception(result.Error ? result.Error->Text : fileName + ": the package could not be loaded");
    // Reached only on success: a failed load leaves the list, and with it the unload order,
    // unchanged.
    FPackages.push_back(result.Package);
}

nlohmann::ordered_json THostPackages::Json() const {
    using json = nlohmann::ordered_json;
    // Started as arrays so that an empty list comes out as [] and not as null.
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
        for (const TRegisteredEditor& r : p->Editors)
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
        const std::string component = e["componentClass"].get<std::string>();
        const std::string name = e["propertyName"].get<std::string>();
        out << "editor: " << e["editor"].get<std::string>() << " for " << e["propertyType"].get<std::string>()
            << " on " << (component.empty() ? "any component" : component) << ", "
            << (name.empty() ? "any property" : "property " + name) << "\n";
    }
}

std::string DefaultPackagePath(const char* argv0) {
    std::error_code error;
    // The link names the running executable however it was started; argv0 is used only when the
    // link cannot be read. A program at /opt/x/host gives /opt/x/VexaBreltPkgDED2011.bpl.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv0);
    return (self.parent_path() / "VexaBreltPkgDED2011.bpl").string();
}
