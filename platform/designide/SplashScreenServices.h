#pragma once
// The environment's splash-screen service, as packages reach it through the tools interface:
// the global SplashScreenServices, which is null while the environment offers no splash screen
// (a package then adds nothing). AddPluginBitmap takes its own copy of the picture before it
// returns, so the caller may destroy its bitmap right afterwards. The host sets the global to
// its TSplashScreenServices, which keeps the entries in the order they came, for the host to
// show and tests to read; entries stay when their package is unloaded, as on the splash screen.
// (The package loader tells which entries each package's initialization added.)
#include "platform/vcl/Bitmap.h"

#include <string>
#include <vector>

class IOTASplashScreenServices {
public:
    virtual ~IOTASplashScreenServices() = default;
    // A line on the splash screen for a plug-in: its caption and its picture (a null handle
    // adds the caption alone).
    virtual void AddPluginBitmap(const std::string& Caption, HBITMAP Bitmap, bool IsUnRegistered = false,
                                 const std::string& LicenseStatus = "", const std::string& SKUName = "") = 0;
};

struct TSplashEntry {
    std::string Caption;
    TBitmapImage Picture; // a copy; Width and Height 0 for an entry without picture
    bool IsUnRegistered = false;
    std::string LicenseStatus;
    std::string SKUName;
};

class TSplashScreenServices : public IOTASplashScreenServices {
public:
    void AddPluginBitmap(const std::string& Caption, HBITMAP Bitmap, bool IsUnRegistered = false,
                         const std::string& LicenseStatus = "", const std::string& SKUName = "") override;
    const std::vector<TSplashEntry>& Entries() const { return FEntries; }

private:
    std::vector<TSplashEntry> FEntries;
};

extern IOTASplashScreenServices* SplashScreenServices;
