/*
 * Checks that the splash screen services keep added plugins in order, each with its own copy of
 * the caption, picture and licence texts, and that the global service pointer starts out null.
 */
#include "platform/designide/SplashScreenServices.h"

#include <gtest/gtest.h>

#include <memory>

// Holds only while nothing else in the same test program has set the global pointer.
TEST(SplashScreenServices, ThereIsNoServiceUntilTheHostSetsOne) { EXPECT_EQ(SplashScreenServices, nullptr); }

TEST(SplashScreenServices, AddPluginBitmapKeepsItsOwnCopyOfThePicture) {
    TSplashScreenServices services;
    auto picture = std::make_unique<TBitmapImage>();
    picture->Width = 1;
    picture->Height = 1;
    picture->Pixels = {10, 20, 30};
    services.AddPluginBitmap("Caption", picture.get());
    picture.reset(); // the caller destroys its bitmap right after the call
    ASSERT_EQ(services.Entries().size(), 1u);
    const TSplashEntry& entry = services.Entries()[0];
    EXPECT_EQ(entry.Caption, "Caption");
    EXPECT_EQ(entry.Picture.Width, 1);
    EXPECT_EQ(entry.Picture.Height, 1);
    // The pixel's bytes 10, 20 and 30 are 0x0A, 0x14 and 0x1E. The first becomes the lowest byte
    // of the colour, which gives 0x1E140A.
    EXPECT_EQ(entry.Picture.PixelColor(0, 0), 0x1E140A);
    EXPECT_FALSE(entry.IsUnRegistered);
}

TEST(SplashScreenServices, EntriesStayInTheirOrderAndANullHandleAddsTheCaptionAlone) {
    TSplashScreenServices services;
    services.AddPluginBitmap("First", nullptr);
    services.AddPluginBitmap("Second", nullptr, true, "Trial", "Professional");
    ASSERT_EQ(services.Entries().size(), 2u);
    EXPECT_EQ(services.Entries()[0].Caption, "First");
    // A null picture leaves the entry with an empty one of width 0, so the entry itself is still
    // added.
    EXPECT_EQ(services.Entries()[0].Picture.Width, 0);
    EXPECT_TRUE(services.Entries()[0].Picture.Pixels.empty());
    EXPECT_TRUE(services.Entries()[1].IsUnRegistered);
    EXPECT_EQ(services.Entries()[1].LicenseStatus, "Trial");
    EXPECT_EQ(services.Entries()[1].SKUName, "Professional");
}
