#pragma once
// The packages the host loaded through the platform's package loader, with the splash screen
// their initializations add to, and what each load added. Unloading happens in reverse order
// when this goes.
#include "platform/designide/SplashScreenServices.h"
#include "platform/packages/PackageLoader.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

// A property editor that a package registered, by name: the names stay valid when the
// package's code is gone.
struct TRegisteredEditor {
    std::string PropertyType;
    std::string ComponentClass; // "" for every component class
    std::string PropertyName;   // "" for every property of the type
    std::string EditorClass;
};

// What the host keeps of a package it loaded: what the load added to the splash screen (the
// packages it required included) and the property editors registered in the package's module.
struct THostPackage {
    const TLoadedPackage* Package = nullptr;
    std::vector<TSplashEntry> SplashEntries;
    std::vector<TRegisteredEditor> Editors;
};

// Loads the package and records what it added; splash is the service that its initialization
// adds entries to (null when the host offers none). Raises an Exception with the loader's text
// (the file and the cause) when it fails.
THostPackage LoadHostPackage(const std::string& fileName, const TSplashScreenServices* splash);
// The property editors registered in the module, in the order of registration.
std::vector<TRegisteredEditor> RegisteredEditors(HINSTANCE module);

class THostPackages {
public:
    THostPackages();
    ~THostPackages();
    THostPackages(const THostPackages&) = delete;
    THostPackages& operator=(const THostPackages&) = delete;

    // Raises an Exception with the loader's text (the file and the cause) when it fails.
    void Load(const std::string& fileName);

    const TSplashScreenServices& Splash() const { return FSplash; }
    const std::vector<THostPackage>& Packages() const { return FPackages; }

    // {"packages": [...], "splash": [...], "editors": [...]}
    nlohmann::ordered_json Json() const;
    void PrintText(std::ostream& out) const;

private:
    TSplashScreenServices FSplash;
    IOTASplashScreenServices* FPreviousSplash;
    std::vector<THostPackage> FPackages;
};

// The design package installed beside the host program.
std::string DefaultPackagePath(const char* argv0);
