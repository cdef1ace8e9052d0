/*
 * Collects splash-screen entries in memory and defines the global pointer to the service, which
 * starts out null.
 */
#include "platform/designide/SplashScreenServices.h"

IOTASplashScreenServices* SplashScreenServices = nullptr;

void TSplashScreenServices::AddPluginBitmap(const std::string& Caption, HBITMAP Bitmap, bool IsUnRegistered,
                                            const std::string& LicenseStatus, const std::string& SKUName) {
    TSplashEntry entry;
    entry.Caption = Caption;
    // Without a bitmap, Picture keeps its default state.
    if (Bitmap != nullptr)
        entry.Picture = *Bitmap;
    entry.IsUnRegistered = IsUnRegistered;
    entry.LicenseStatus = LicenseStatus;
    entry.SKUName = SKUName;
    FEntries.push_back(std::move(entry));
}
