#pragma once
// What the package tests share: where the libraries lie (bin/, beside the test program),
// whether one is mapped, a splash-screen service of the tests' own, and a fixture that leaves
// no package loaded behind it.
#include "platform/designide/PropertyEditorRegistry.h"
#include "platform/designide/SplashScreenServices.h"
#include "platform/packages/PackageLoader.h"
#include "platform/packages/PlatformUnits.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

inline std::string BinPath(const std::string& fileName) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / fileName).string();
}

inline const std::string DesignPackageFile = "VexaBreltPkgDED2011.bpl";
inline const std::string RuntimePackageFile = "VexaBreltPkgD2011.bpl";

// Whether the library is mapped into the process, without mapping it.
inline bool IsMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

inline std::vector<TPropertyEditorRegistration> EditorsFor(const std::string& propertyName) {
    std::vector<TPropertyEditorRegistration> found;
    for (const TPropertyEditorRegistration& r : PropertyEditorRegistrations())
        if (r.PropertyName == propertyName)
            found.push_back(r);
    return found;
}

inline std::size_t MappingEditorRegistrations() {
    std::size_t count = 0;
    for (const TPropertyEditorRegistration& r : PropertyEditorRegistrations())
        if (r.EditorClass.Class != nullptr && r.EditorClass.Class->ClassName == "TWebDavFieldMappingEditor")
            ++count;
    return count;
}

class PackageTest : public ::testing::Test {
protected:
    // The host initializes the platform's units at start-up, before it loads any package.
    static void SetUpTestSuite() { InitPlatform(); }
    static void TearDownTestSuite() { DonePlatform(); }

    void SetUp() override { SplashScreenServices = &Splash; }

    void TearDown() override {
        SetUnitObserver({});
        for (int guard = 0; !LoadedPackages().empty() && guard < 100; ++guard)
            UnloadPackage(LoadedPackages().back());
        EXPECT_TRUE(LoadedPackages().empty()) << "a test left packages loaded";
        SplashScreenServices = nullptr;
    }

    // Records every unit event while the test runs.
    void ObserveUnits() {
        SetUnitObserver(
            [this](const char* name, bool initialization) { UnitEvents.emplace_back(name, initialization); });
    }
    std::vector<std::string> UnitsThat(bool initialized) const {
        std::vector<std::string> names;
        for (const auto& [name, initialization] : UnitEvents)
            if (initialization == initialized)
                names.push_back(name);
        return names;
    }

    TSplashScreenServices Splash;
    std::vector<std::pair<std::string, bool>> UnitEvents;
};
