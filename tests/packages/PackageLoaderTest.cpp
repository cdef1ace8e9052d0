// The package loader's errors, each with its text, and what a failed load leaves behind:
// nothing. The fixture packages are built beside the test program (fixtures/CMakeLists.txt).
#include "tests/packages/PackageTestSupport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PackageModule.h"

#include <fstream>

namespace {

struct TFailedLoad {
    TPackageErrorReason Reason;
    std::string Text;
};

TFailedLoad LoadExpectingFailure(const std::string& path) {
    TPackageLoadResult result = LoadPackage(path);
    if (result) {
        ADD_FAILURE() << path << " loaded";
        return {TPackageErrorReason::NotFound, ""};
    }
    return {result.Error->Reason, result.Error->Text};
}

} // namespace

using PackageLoaderTest = PackageTest;

TEST_F(PackageLoaderTest, AMissingFileIsNotFound) {
    const std::string path = BinPath("NoSuchPackage.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::NotFound);
    EXPECT_EQ(failure.Text, "Package " + path + " not found");
}

TEST_F(PackageLoaderTest, ALibraryWithoutPackageInformationIsNotAPackage) {
    const std::string path = BinPath("FixturePlain.so");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::NotAPackage);
    EXPECT_EQ(failure.Text, path + " is not a package: it holds no package information (PACKAGEINFO)");
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AFileThatIsNoLibraryIsNotAPackage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brelt-package-tests";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Garbage.bpl").string();
    std::ofstream(path) << "this is text, not a library\n";
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::NotAPackage);
    EXPECT_TRUE(failure.Text.starts_with(path + " is not a package: it cannot be opened as a library: "))
        << failure.Text;
    std::filesystem::remove_all(folder);
}

TEST_F(PackageLoaderTest, DamagedPackageInformationIsNotAPackageAndSaysWhere) {
    const std::string path = BinPath("FixtureDamagedInfo.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::NotAPackage);
    EXPECT_EQ(failure.Text, path + " is not a package: " + path +
                                "(PACKAGEINFO), line 5: \"contains 1\" is not a package file name")
        << "it promises two required packages and names one";
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AMissingRequiredPackageIsNamedAndNothingRuns) {
    ObserveUnits();
    const std::string path = BinPath("FixtureMissingRequirement.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::RequiredPackageMissing);
    EXPECT_EQ(failure.Text,
              "Package " + path +
                  " requires package FixtureAbsent.bpl, which is neither loaded nor the environment's "
                  "own nor beside it");
    EXPECT_TRUE(UnitEvents.empty()) << "no unit was initialized";
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, PackagesThatRequireEachOtherDoNotLoad) {
    const std::string a = BinPath("FixtureCycleA.bpl");
    const std::string b = BinPath("FixtureCycleB.bpl");
    TFailedLoad failure = LoadExpectingFailure(a);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::RequiredPackageMissing);
    EXPECT_EQ(failure.Text, "Package " + a +
                                " requires package FixtureCycleB.bpl, which cannot be loaded: Package " + b +
                                " requires package FixtureCycleA.bpl, which cannot be loaded: Package " + a +
                                " requires itself, through the packages it requires");
    EXPECT_FALSE(IsMapped(a));
    EXPECT_FALSE(IsMapped(b));
}

TEST_F(PackageLoaderTest, AUnitContainedByALoadedPackageNamesBothPackages) {
    const std::string design = BinPath(DesignPackageFile);
    const std::string duplicate = BinPath("FixtureDuplicateUnit.bpl");
    TPackageLoadResult loaded = LoadPackage(design);
    ASSERT_TRUE(loaded) << loaded.Error->Text;
    TFailedLoad failure = LoadExpectingFailure(duplicate);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::DuplicateUnit);
    EXPECT_EQ(failure.Text, "Package " + duplicate + " contains unit BreltSplash, which package " + design +
                                " contains already");
    EXPECT_FALSE(IsMapped(duplicate));
    EXPECT_EQ(LoadedPackages().size(), 2u) << "the design package and its run-time package stay";
    EXPECT_EQ(Splash.Entries().size(), 1u) << "the duplicate's initialization never ran";
}

TEST_F(PackageLoaderTest, TheFirstOfTwoPackagesWithTheSameUnitKeepsIt) {
    const std::string design = BinPath(DesignPackageFile);
    const std::string duplicate = BinPath("FixtureDuplicateUnit.bpl");
    ASSERT_TRUE(LoadPackage(duplicate));
    TFailedLoad failure = LoadExpectingFailure(design);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::DuplicateUnit);
    EXPECT_EQ(failure.Text, "Package " + design + " contains unit BreltSplash, which package " + duplicate +
                                " contains already");
    EXPECT_EQ(LoadedPackages().size(), 1u) << "the run-time package loaded for the design package went again";
    EXPECT_FALSE(IsMapped(design));
    EXPECT_FALSE(IsMapped(BinPath(RuntimePackageFile)));
    EXPECT_EQ(MappingEditorRegistrations(), 0u);
}

TEST_F(PackageLoaderTest, AnInitializationThatRaisesLeavesNothingRegistered) {
    ObserveUnits();
    const std::string path = BinPath("FixtureRaising.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(failure.Text, "Package " + path + " failed to initialize: the broken unit raises on purpose");
    EXPECT_EQ(GetClass("TFixtureRaisingThing"), nullptr)
        << "the loader dropped the class the sloppy unit left";
    EXPECT_TRUE(EditorsFor("FixtureRaisingText").empty()) << "and the editor";
    const std::vector<std::string> finalized = UnitsThat(false);
    EXPECT_EQ(std::count(finalized.begin(), finalized.end(), "FixtureRaisingSloppy"), 1)
        << "the unit initialized before the broken one was finalized again";
    EXPECT_EQ(std::count(finalized.begin(), finalized.end(), "FixtureRaisingBroken"), 0);
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, ARegisterThatRaisesFinalizesThePackageAndDropsItsEditors) {
    ObserveUnits();
    const std::string path = BinPath("FixtureRegisterRaises.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::RegistrationFailed);
    EXPECT_EQ(failure.Text, "Register of unit FixtureRegistering in package " + path +
                                " raised: Register raises on purpose");
    EXPECT_TRUE(EditorsFor("FixtureRegisteringText").empty());
    const std::vector<std::string> initialized = UnitsThat(true);
    EXPECT_EQ(UnitsThat(false), std::vector<std::string>(initialized.rbegin(), initialized.rend()))
        << "every unit was finalized again, in reverse order";
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AFinalizationThatRaisesStillUnloadsEverything) {
    const std::string path = BinPath("FixtureFinalizeRaises.bpl");
    TPackageLoadResult loaded = LoadPackage(path);
    ASSERT_TRUE(loaded) << loaded.Error->Text;
    EXPECT_EQ(EditorsFor("FixtureSourText").size(), 1u);
    ObserveUnits();
    std::optional<TPackageError> error = UnloadPackage(loaded.Package);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Reason, TPackageErrorReason::FinalizationFailed);
    EXPECT_EQ(error->Text, "Package " + path + " raised while finalizing: the sour unit raises on purpose");
    EXPECT_EQ(UnitsThat(false).back(), "SysInit")
        << "the units before the sour one were finalized all the same";
    EXPECT_TRUE(EditorsFor("FixtureSourText").empty());
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, ADamagedSplashPictureEndsTheLoadWithAClearError) {
    const std::string path = BinPath("FixtureBadSplash.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(failure.Text, "Package " + path +
                                " failed to initialize: Bitmap resource VEXASPLASH of module " + path +
                                ": 100 bytes of pixels, expected 6912 (48 rows of 144)");
    EXPECT_TRUE(Splash.Entries().empty());
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AMissingSplashPictureEndsTheLoadWithAClearError) {
    const std::string path = BinPath("FixtureNoSplash.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(failure.Text, "Package " + path +
                                " failed to initialize: Bitmap resource VEXASPLASH not found in module " +
                                path);
    EXPECT_TRUE(Splash.Entries().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, WithoutASplashServiceAMissingPictureIsNeverRead) {
    SplashScreenServices = nullptr;
    TPackageLoadResult result = LoadPackage(BinPath("FixtureNoSplash.bpl"));
    EXPECT_TRUE(result) << result.Error->Text;
}

TEST_F(PackageLoaderTest, LoadingALoadedPackageAgainCountsOneMoreLoad) {
    const std::string path = BinPath("FixtureDuplicateUnit.bpl");
    TPackageLoadResult first = LoadPackage(path);
    TPackageLoadResult second = LoadPackage(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(second.Package, first.Package);
    EXPECT_EQ(LoadedPackages().size(), 1u);
    EXPECT_FALSE(UnloadPackage(first.Package));
    EXPECT_TRUE(IsMapped(path)) << "one load is left";
    EXPECT_FALSE(UnloadPackage(first.Package));
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, UnloadingWhatIsNotLoadedIsAnError) {
    std::optional<TPackageError> error = UnloadPackage(nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Reason, TPackageErrorReason::NotFound);
}

TEST_F(PackageLoaderTest, GetPackageProcFindsOnlyThePackagesOwnSymbols) {
    TPackageLoadResult design = LoadPackage(BinPath(DesignPackageFile));
    ASSERT_TRUE(design) << design.Error->Text;
    EXPECT_NE(GetPackageProc(*design.Package, "Breltwebdavregde_Register"), nullptr);
    EXPECT_EQ(GetPackageProc(*design.Package, "_Z12InitPlatformv"), nullptr)
        << "the platform's, not the package's";
    EXPECT_EQ(GetPackageProc(*design.Package, "NoSuchSymbol"), nullptr);
    const TLoadedPackage* runtime = design.Package->RequiredPackages.at(0);
    EXPECT_EQ(GetPackageProc(*runtime, "Breltwebdavregde_Register"), nullptr);
    EXPECT_NE(GetPackageProc(*runtime, "Initialize"), GetPackageProc(*design.Package, "Initialize"))
        << "each package has its own entry points";
}

TEST(PackageEnvironment, TheEnvironmentProvidesAllButTheRunTimePackageOfTheDesignPackagesRequirements) {
    for (const char* name :
         {"DbxCommonDriver150.bpl", "IndyProtocols150.bpl", "IndySystem150.bpl", "IndyCore150.bpl",
          "dbrtl150.bpl", "vcldb150.bpl", "dsnap150.bpl", "inet150.bpl", "soaprtl150.bpl", "vclimg150.bpl",
          "vclie150.bpl", "designide150.bpl", "rtl150.bpl"})
        EXPECT_TRUE(IsEnvironmentPackage(name)) << name;
    EXPECT_FALSE(IsEnvironmentPackage("VexaBreltPkgD2011.bpl"));
    EXPECT_TRUE(IsEnvironmentPackage("RTL150.BPL")) << "file names compare without regard to case";
    EXPECT_FALSE(IsEnvironmentPackage("rtl150"));
}

TEST(PackageEnvironment, RegisterProcNamesFollowTheUnitName) {
    EXPECT_EQ(RegisterProcName("BreltWebDavRegDE"), "Breltwebdavregde_Register");
    EXPECT_EQ(RegisterProcName("vcl.Forms"), "Vcl_forms_Register");
}
