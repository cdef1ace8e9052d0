// The design package as the host loads it: from its file, through the package loader.
#include "tests/packages/PackageTestSupport.h"

#include "host/commands/HostPackages.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PackageOptions.h"
#include "platform/rtl/ModuleList.h"
#include "platform/vcl/Bitmap.h"
#include "splash/BreltSplash.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using TProc = void (*)();
using TVersionProc = const char* (*)();

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
// string and no error, so callers should check the size before they use the content.
std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(BRELT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ContainedNames(const TLoadedPackage& package) {
    std::vector<std::string> names;
    for (const TContainedUnit& unit : package.Info.Contains)
        names.push_back(unit.Name);
    return names;
}

// The order matters: it is the expected order of initialization, and its reverse is the expected
// order of finalization.
const std::vector<std::string> OwnUnits = {"BreltStorageFieldMappingEdit", "BreltWebDavRegDE", "BreltSplash",
                                           "VexaBreltPkgDED2011"};

// Drops units of the platform and of the run-time package but keeps the order of the rest, so the
// result can be compared directly with OwnUnits.
std::vector<std::string> OnlyOwnUnits(const std::vector<std::string>& names) {
    std::vector<std::string> own;
    std::copy_if(names.begin(), names.end(), std::back_inserter(own),
                 [](const std::string& n) { return std::find(OwnUnits.begin(), OwnUnits.end(), n) != OwnUnits.end(); });
    return own;
}

} // namespace

class DesignPackageTest : public PackageTest {
protected:
    // Throws after recording the failure, because a function that returns a reference cannot use
    // the ASSERT macros and has nothing to return. The reference points at the loader's object and
    // must not be used once the package has been unloaded.
    const TLoadedPackage& Load() {
        TPackageLoadResult result = LoadPackage(BinPath(DesignPackageFile));
        if (!result) {
            ADD_FAILURE() << result.Error->Text;
            throw std::runtime_error("the design package did not load");
        }
        return *result.Package;
    }

    // Loaded as the host loads it, which records what the load added.
    THostPackage LoadAsHost() { return LoadHostPackage(BinPath(DesignPackageFile), &Splash); }

    // The assertion returns from this helper only: if the procedure is missing, the calling test
    // is marked as failed but goes on.
    static void Call(const TLoadedPackage& package, const char* name) {
        auto proc = reinterpret_cast<TProc>(GetPackageProc(package, name));
        ASSERT_NE(proc, nullptr) << name;
        proc();
    }
};

TEST_F(DesignPackageTest, LoadingAddsOneSplashEntryWhosePictureOutlivesTheBitmap) {
    const THostPackage package = LoadAsHost();
    ASSERT_EQ(Splash.Entries().size(), 1u);
    const TSplashEntry& entry = Splash.Entries()[0];
    EXPECT_EQ(entry.Caption, "Vexa Brelt Pack for RAD Studio XE 2.0.0.0");
    EXPECT_EQ(entry.Picture.Width, 48);
    EXPECT_EQ(entry.Picture.Height, 48);
    EXPECT_EQ(entry.Picture.PixelFormat, pf24bit);
    // The initialization destroyed its bitmap before it returned; the entry holds the picture
    // of the resource all the same, pixel for pixel.
    const std::string resource = ReadSourceFile("resources/VEXASPLASH.bmp-data");
    // One row is 48 pixels of 3 bytes, 144 in all, which is already a multiple of four and needs
    // no padding; 40 + 48 * 144 = 6952. Asserted before parsing, as a file that could not be read
    // would have size 0.
    ASSERT_EQ(resource.size(), 6952u) << "a 40-byte header and 48 rows of 144 bytes";
    TBitmapImage expected = ReadDeviceIndependentBitmap(resource, "VEXASPLASH.bmp-data");
    EXPECT_EQ(entry.Picture.Pixels, expected.Pixels);
    ASSERT_EQ(package.SplashEntries.size(), 1u) << "the host tells which entries the package added";
    EXPECT_EQ(package.SplashEntries[0].Caption, entry.Caption);
}

TEST_F(DesignPackageTest, LoadingRegistersTheMappingEditorOnceThroughTheOnlyRegisterProcedure) {
    // Loaded through the host because Editors, the record of what this load registered, belongs to
    // the host's package and not to the loader's.
    const THostPackage loaded = LoadAsHost();
    const TLoadedPackage& package = *loaded.Package;
    EXPECT_EQ(MappingEditorRegistrations(), 1u);
    EXPECT_EQ(package.RegisteredUnits, std::vector<std::string>{"BreltWebDavRegDE"})
        << "of the contained units only BreltWebDavRegDE offers Register";
    ASSERT_EQ(loaded.Editors.size(), 1u);
    EXPECT_EQ(loaded.Editors[0].PropertyType, "TWebDavStorageDBFieldMapping");
    EXPECT_EQ(loaded.Editors[0].ComponentClass, "") << "every component class";
    EXPECT_EQ(loaded.Editors[0].PropertyName, "") << "every property of the type";
    EXPECT_EQ(loaded.Editors[0].EditorClass, "TWebDavFieldMappingEditor");
}

TEST_F(DesignPackageTest, OwnUnitsRunInTableOrderWhileThePackageInformationListsItsOwnOrder) {
    // The run-time package first, so that the events are the design package's alone.
    ASSERT_TRUE(LoadPackage(BinPath(RuntimePackageFile)));
    // Observation starts only after the run-time package is in place, so its initialization is not
    // among the events.
    ObserveUnits();
    const TLoadedPackage& package = Load();
    std::vector<std::string> initialized = UnitsThat(true);
    EXPECT_EQ(OnlyOwnUnits(initialized), OwnUnits);
    EXPECT_EQ(ContainedNames(package), (std::vector<std::string>{"VexaBreltPkgDED2011", "BreltSplash", "SysInit",
                                                                 "BreltStorageFieldMappingEdit", "BreltWebDavRegDE"}));
    EXPECT_EQ(package.Units, initialized) << "the unit table is the order of initialization";
    // SysInit, BreltWebDavStorage and the four own units make six. An assertion, because front()
    // below needs a list that is not empty.
    ASSERT_GE(package.Units.size(), 6u);
    EXPECT_EQ(package.Units.front(), "SysInit");
    // A unit that is not found gives end(), which compares greater than the other positions, so
    // the comparisons below also fail when the storage unit or a platform unit is missing.
    const auto storage = std::find(package.Units.begin(), package.Units.end(), "BreltWebDavStorage");
    const auto firstOwn = std::find(package.Units.begin(), package.Units.end(), OwnUnits.front());
    EXPECT_LT(storage, firstOwn) << "the run-time package's unit comes before the package's own";
    for (const TUnitEntry& unit : PlatformUnits())
        EXPECT_LT(std::find(package.Units.begin(), package.Units.end(), unit.Name), storage) << unit.Name;

    // Cleared so that only the events of the unload remain.
    UnitEvents.clear();
    // UnloadPackage returns an error if there is one, so false means success. The package
    // reference is not used after this call.
    ASSERT_FALSE(UnloadPackage(&package));
    std::vector<std::string> finalized = OnlyOwnUnits(UnitsThat(false));
    EXPECT_EQ(finalized, std::vector<std::string>(OwnUnits.rbegin(), OwnUnits.rend())) << "in reverse order";
}

TEST_F(DesignPackageTest, ThePackageInformationHoldsFlagsRequiresContainsAndName) {
    const TLoadedPackage& package = Load();
    EXPECT_EQ(package.Info.Flags, 0u) << "neither design-only nor run-only, duplicate units checked";
    EXPECT_EQ(package.Info.Requires,
              (std::vector<std::string>{"VexaBreltPkgD2011.bpl", "DbxCommonDriver150.bpl", "IndyProtocols150.bpl",
                                        "IndySystem150.bpl", "IndyCore150.bpl", "dbrtl150.bpl", "vcldb150.bpl",
                                        "dsnap150.bpl", "inet150.bpl", "soaprtl150.bpl", "vclimg150.bpl",
                                        "vclie150.bpl", "designide150.bpl", "rtl150.bpl"}));
    // Asserted because the checks below index into the list. Its first entry is the main unit and
    // is checked alone, which is why the loop starts at 1.
    ASSERT_EQ(package.Info.Contains.size(), 5u);
    EXPECT_EQ(package.Info.Contains[0].Flags, ufMainUnit) << "the package's own unit is its main unit";
    for (std::size_t i = 1; i < package.Info.Contains.size(); ++i)
        EXPECT_EQ(package.Info.Contains[i].Flags, 0u) << package.Info.Contains[i].Name << ": not weak, not implicit";
    EXPECT_EQ(package.Info.Name, "VexaBreltPkgDED2011");
    EXPECT_EQ(std::filesystem::path(package.FileName).filename(), DesignPackageFile);
}

TEST_F(DesignPackageTest, TheIdentityResourcesHoldDescriptionOptionsVersionAndManifest) {
    const TLoadedPackage& package = Load();
    const std::string description = "Vexa Brelt Pack design time support";
    EXPECT_EQ(package.Description, description);
    std::optional<TResourceView> raw = FindResource(package.Instance, "DESCRIPTION", RT_RCDATA);
    ASSERT_TRUE(raw);
    // The description has 35 characters, so the resource takes (35 + 1) * 2 = 72 bytes. The two
    // checks that follow show the low byte of a character stored first.
    ASSERT_EQ(raw->Size, (description.size() + 1) * 2) << "16-bit characters and a closing 0";
    EXPECT_EQ(raw->Data[0], 'V');
    EXPECT_EQ(raw->Data[1], 0);

    std::optional<TResourceView> options = FindResource(package.Instance, "PACKAGEOPTIONS", RT_RCDATA);
    ASSERT_TRUE(options);
    EXPECT_EQ(ReadPackageOptions(options->Bytes(), "PACKAGEOPTIONS").Description(), description);

    ASSERT_TRUE(package.Version);
    EXPECT_EQ(package.Version->FileVersion.ToString(), "1.0.0.0");
    EXPECT_EQ(package.Version->ProductVersion.ToString(), "1.0.0.0");
    // Equality of the whole list also fixes the order of the two texts and rules out a third.
    EXPECT_EQ(package.Version->Strings, (std::vector<std::pair<std::string, std::string>>{
                                            {"FileVersion", "1.0.0.0"}, {"ProductVersion", "1.0.0.0"}}))
        << "no other version texts";

    std::optional<TResourceView> manifest = FindResource(package.Instance, "1", RT_MANIFEST);
    ASSERT_TRUE(manifest);
    const std::string_view text = manifest->Bytes();
    EXPECT_NE(text.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string_view::npos);
    EXPECT_NE(text.find(R"(level="asInvoker")"), std::string_view::npos);

    EXPECT_TRUE(FindResource(package.Instance, "TSFIELDMAPPINGEDIT", RT_RCDATA)) << "the dialog's description";
    EXPECT_TRUE(FindResource(package.Instance, "VEXASPLASH", RT_BITMAP));
}

// Loading has already initialized the package, so the call here is the second in a row and must
// not run the splash unit again.
TEST_F(DesignPackageTest, TwoInitializationsWithoutAFinalizationAddOneEntry) {
    const TLoadedPackage& package = Load();
    Call(package, "Initialize");
    EXPECT_EQ(Splash.Entries().size(), 1u);
    // Pairs with the extra Initialize above.
    Call(package, "Finalize");
}

// After a finalization, Initialize runs the units anew. The count reaches two because finalizing
// does not take the first entry away. The package ends up initialized, as the loader left it.
TEST_F(DesignPackageTest, InitializeFinalizeInitializeAddsTheEntryTwice) {
    const TLoadedPackage& package = Load();
    Call(package, "Finalize");
    Call(package, "Initialize");
    EXPECT_EQ(Splash.Entries().size(), 2u);
}

TEST_F(DesignPackageTest, LoadUnloadLoadAddsTheEntryAgainAndRegistersTheEditorOnce) {
    const std::string design = BinPath(DesignPackageFile);
    const std::string runtime = BinPath(RuntimePackageFile);
    const TLoadedPackage& first = Load();
    // Copied out before the unload, because first refers to an object that must not be read
    // afterwards.
    const HINSTANCE firstInstance = first.Instance;
    ASSERT_FALSE(UnloadPackage(&first));
    EXPECT_FALSE(IsMapped(design)) << "unloaded means unmapped, so a new load starts from zero";
    EXPECT_FALSE(IsMapped(runtime)) << "the run-time package went with the package that needed it";
    EXPECT_EQ(FindModule(firstInstance), nullptr) << "the entry point removed the module from the list";
    EXPECT_EQ(MappingEditorRegistrations(), 0u);
    EXPECT_EQ(GetClass("TWebDavStorageDB"), nullptr) << "the run-time package's classes went with it";

    const THostPackage second = LoadAsHost();
    EXPECT_EQ(Splash.Entries().size(), 2u) << "each load adds the entry; nothing removes one";
    // The splash service has collected two entries by now, but the host's record covers only what
    // this load added.
    EXPECT_EQ(second.SplashEntries.size(), 1u);
    EXPECT_EQ(MappingEditorRegistrations(), 1u);
}

TEST_F(DesignPackageTest, GetVexaPackVersionIsTheSameBeforeAndAfterInitialization) {
    // Opened by hand, so that the version can be asked before anything has been initialized.
    void* handle = dlopen(BinPath(DesignPackageFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    // The file was opened past the package loader, so nothing has called Initialize yet and the
    // order of calls is up to the test.
    ASSERT_NE(handle, nullptr) << dlerror();
    auto version = reinterpret_cast<TVersionProc>(dlsym(handle, "GetVexaPackVersion"));
    auto initialize = reinterpret_cast<TProc>(dlsym(handle, "Initialize"));
    auto finalize = reinterpret_cast<TProc>(dlsym(handle, "Finalize"));
    // All three procedures are checked before the first call, since calling through a null pointer
    // would end the whole test program.
    ASSERT_NE(version, nullptr);
    ASSERT_NE(initialize, nullptr);
    ASSERT_NE(finalize, nullptr);
    EXPECT_STREQ(version(), "2.0.0.0");
    EXPECT_EQ(std::strlen(version()), 7u);
    initialize();
    EXPECT_STREQ(version(), "2.0.0.0");
    EXPECT_STREQ(version(), "2.0.0.0") << "on every call";
    // Finalize has to run while the code is still mapped, so it comes before dlclose. The handle
    // is closed before Load, so that the loader starts without this extra reference.
    finalize();
    dlclose(handle);

    const TLoadedPackage& package = Load();
    auto loaded = reinterpret_cast<TVersionProc>(GetPackageProc(package, "GetVexaPackVersion"));
    ASSERT_NE(loaded, nullptr);
    // The newest entry is used because the initialization by hand may already have added one. The
    // caption must end with the version that the loaded package itself reports.
    EXPECT_TRUE(std::string_view(Splash.Entries().back().Caption).ends_with(loaded()));
    // Checks the same rule on the constants compiled into the test from the header, independently
    // of the package file.
    EXPECT_TRUE(std::string_view(BreltSplash::SplashCaption).ends_with(BreltSplash::VexaPackVersion));
}

TEST_F(DesignPackageTest, WithoutASplashServiceTheLoadSucceedsAndAddsNothing) {
    // The package adds its entry through this global pointer. LoadAsHost still passes the
    // fixture's Splash, which therefore stays empty.
    SplashScreenServices = nullptr;
    const THostPackage package = LoadAsHost();
    EXPECT_TRUE(package.SplashEntries.empty());
    EXPECT_TRUE(Splash.Entries().empty());
    EXPECT_EQ(MappingEditorRegistrations(), 1u) << "the rest of the load goes on as ever";
}

// The exception is thrown while the package initializes. The loader turns it into an error result,
// with the exception's message after the package's path, and undoes the load, including the
// run-time package it had brought in.
TEST_F(DesignPackageTest, ASplashServiceThatRaisesEndsTheLoadAndLeavesNothing) {
    struct TBrokenSplash : TSplashScreenServices {
        void AddPluginBitmap(const std::string&, HBITMAP, bool, const std::string&, const std::string&) override {
            throw Exception("the splash screen has closed");
        }
    } broken;
    SplashScreenServices = &broken;
    // Calls the loader directly, because the Load helper treats a failed load as a test failure
    // and throws.
    TPackageLoadResult result = LoadPackage(BinPath(DesignPackageFile));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error->Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(result.Error->Text,
              "Package " + BinPath(DesignPackageFile) + " failed to initialize: the splash screen has closed");
    EXPECT_EQ(MappingEditorRegistrations(), 0u);
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(BinPath(DesignPackageFile)));
    EXPECT_FALSE(IsMapped(BinPath(RuntimePackageFile)));
}

TEST_F(DesignPackageTest, TheRunTimePackageIsLoadedFromBesideItAndGoesWithIt) {
    const TLoadedPackage& design = Load();
    std::vector<const TLoadedPackage*> loaded = LoadedPackages();
    // Asserted before loaded[0] is read below. Nothing but the design package was asked for, so
    // the second entry can only come from its requirement.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->Info.Name, "VexaBreltPkgD2011") << "the requirement finished loading first";
    EXPECT_EQ(design.RequiredPackages, std::vector<const TLoadedPackage*>{loaded[0]});
    EXPECT_NE(GetClass("TWebDavStorageDB"), nullptr) << "the run-time package's unit has registered its classes";
}

// The run-time package is held twice here, by the explicit load and by the design package that
// requires it. Unloading the design package gives up only its own hold; the file is unmapped, and
// its classes go, when the explicit load is undone too.
TEST_F(DesignPackageTest, ARunTimePackageLoadedFirstStaysWhenTheDesignPackageGoes) {
    TPackageLoadResult runtime = LoadPackage(BinPath(RuntimePackageFile));
    ASSERT_TRUE(runtime) << runtime.Error->Text;
    EXPECT_EQ(runtime.Package->Info.Requires, (std::vector<std::string>{"rtl150.bpl", "dbrtl150.bpl"}));
    const TLoadedPackage& design = Load();
    EXPECT_EQ(design.RequiredPackages, std::vector<const TLoadedPackage*>{runtime.Package});
    ASSERT_FALSE(UnloadPackage(&design));
    EXPECT_FALSE(IsMapped(BinPath(DesignPackageFile)));
    EXPECT_TRUE(IsMapped(BinPath(RuntimePackageFile)));
    EXPECT_NE(GetClass("TWebDavStorageDB"), nullptr);
    ASSERT_FALSE(UnloadPackage(runtime.Package));
    EXPECT_FALSE(IsMapped(BinPath(RuntimePackageFile)));
    EXPECT_EQ(GetClass("TWebDavStorageDB"), nullptr);
}

// The reverse order of the test before: the design package brings the run-time package in, and the
// explicit load then adds a hold to the same object and does not create a second one. That hold
// keeps the run-time package mapped after the design package has gone.
TEST_F(DesignPackageTest, ARunTimePackageLoadedFromBesideDoesNotHoldTheDesignPackage) {
    const TLoadedPackage& design = Load();
    TPackageLoadResult runtime = LoadPackage(BinPath(RuntimePackageFile));
    ASSERT_TRUE(runtime);
    EXPECT_EQ(runtime.Package, design.RequiredPackages.at(0)) << "one more load of the same package";
    EXPECT_FALSE(UnloadPackage(&design)) << "no error, StillMapped included";
    EXPECT_FALSE(IsMapped(BinPath(DesignPackageFile)))
        << "the run-time package was bound on its own, so it keeps no reference into the design package";
    EXPECT_TRUE(IsMapped(BinPath(RuntimePackageFile)));
}
