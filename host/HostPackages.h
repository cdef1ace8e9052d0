#pragma once
// The packages the host loaded through the platform's package loader, with the splash screen
// their initializations add to. Unloading happens in reverse order when this goes.
#include "platform/designide/SplashScreenServices.h"
#include "platform/packages/PackageLoader.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

class THostPackages {
public:
    THostPackages();
    ~THostPackages();
    THostPackages(const THostPackages&) = delete;
    THostPackages& operator=(const THostPackages&) = delete;

    // Raises an Exception with the loader's text (the file and the cause) when it fails.
    void Load(const std::string& fileName);

    const TSplashScreenServices& Splash() const { return FSplash; }
    const std::vector<const TLoadedPackage*>& Packages() const { return FPackages; }

    // {"packages": [...], "splash": [...], "editors": [...]}
    nlohmann::ordered_json Json() const;
    void PrintText(std::ostream& out) const;

private:
    TSplashScreenServices FSplash;
    IOTASplashScreenServices* FPreviousSplash;
    std::vector<const TLoadedPackage*> FPackages;
};

// The design package installed beside the host program.
std::string DefaultPackagePath(const char* argv0);
