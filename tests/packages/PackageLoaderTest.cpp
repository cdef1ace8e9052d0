// The package loader's errors, each with its text, and what a failed load leaves behind:
// nothing. The fixture packages are built beside the test program (fixtures/CMakeLists.txt).
#include "tests/packages/PackageTestSupport.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PackageModule.h"
#include "tests/support/TempFolder.h"

#include <elf.h>
#include <fstream>
#include <link.h>

namespace {

struct TFailedLoad {
    TPackageErrorReason Reason;
    std::string Text;
};

// Turns an unexpected success into a recorded failure instead of an exception. The result it then
// returns has an empty text, so the caller's comparison of the text fails too.
TFailedLoad LoadExpectingFailure(const std::string& path) {
    TPackageLoadResult result = LoadPackage(path);
    if (result) {
        ADD_FAILURE() << path << " loaded";
        return {TPackageErrorReason::NotFound, ""};
    }
    return {result.Error->Reason, result.Error->Text};
}

// Where the file's last loadable segment ends: a cut before it leaves the dynamic loader pages
// it would read past the end of the file.
std::uint64_t SegmentsEnd(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Zeroed, so that a file that cannot be read leaves e_phnum at 0 and the function returns 0,
    // which the caller's ASSERT_GT rejects.
    ElfW(Ehdr) header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    std::uint64_t end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment{};
        // Entry i starts i entries after e_phoff. With 56-byte entries from offset 64, as is usual
        // for 64-bit ELF, entry 2 starts at 64 + 2 * 56 = 176.
        in.seekg(static_cast<std::streamoff>(header.e_phoff + i * sizeof segment));
        in.read(reinterpret_cast<char*>(&segment), sizeof segment);
        // Only PT_LOAD segments are mapped. p_filesz counts the bytes held in the file; p_memsz
        // may be larger, as the rest is filled with zeros in memory, and would put the end too
        // far.
        if (segment.p_type == PT_LOAD)
            end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

} // namespace

using PackageLoaderTest = PackageTest;

// A package cut short, or the run-time package beside it cut short, as a broken copy or a full
// disk leaves them: the loader reads the headers before the dynamic loader maps anything, so
// each cut is a failed load with its reason, never a SIGBUS inside dlopen.
TEST_F(PackageLoaderTest, APackageCutShortIsAFailedLoadWithItsReason) {
    for (const std::string& damaged : {DesignPackageFile, RuntimePackageFile}) {
        const std::uint64_t segmentsEnd = SegmentsEnd(BinPath(damaged));
        // The largest fixed cut is 65536 bytes. Were the file's segments to end before that, the
        // cut would damage nothing and the case would prove nothing.
        ASSERT_GT(segmentsEnd, 65536u) << damaged;
        // A 64-bit ELF header takes 64 bytes, so 40 falls inside it. The program headers usually
        // follow at 64 with 56 bytes each, so 100 falls inside the first, which ends at 120. The
        // last cut depends on the file, which is why the table is built inside the loop.
        const struct {
            const char* Name;
            std::uint64_t Length;
            const char* Reason;
        } cuts[] = {
            {"empty", 0, "it is not an ELF file"},
            {"within the ELF header", 40, "it is cut short: its ELF header"},
            {"within the program headers", 100, "it is cut short: its program headers"},
            {"at 1 KiB", 1024, "it is cut short: its segment "},
            {"at 16 KiB", 16384, "it is cut short: its segment "},
            {"at 64 KiB", 65536, "it is cut short: its segment "},
            {"a byte short of its last segment", segmentsEnd - 1, "it is cut short: its segment "},
        };
        for (const auto& cut : cuts) {
            SCOPED_TRACE(damaged + " " + cut.Name);
            // Only copies are cut, which keeps the built packages whole for the other tests. Both
            // files are copied because the run-time package is looked for beside the design
            // package.
            TTempFolder folder("brelt-cut-package");
            for (const std::string& file : {DesignPackageFile, RuntimePackageFile})
                std::filesystem::copy_file(BinPath(file), folder.File(file));
            std::filesystem::resize_file(folder.File(damaged), cut.Length);
            // The messages are compared with full paths, so symbolic links in the temporary folder
            // have to be resolved first.
            const std::string design = std::filesystem::canonical(folder.File(DesignPackageFile)).string();
            const std::string runtime = std::filesystem::canonical(folder.File(RuntimePackageFile)).string();

            TFailedLoad failure = LoadExpectingFailure(design);
            EXPECT_EQ(failure.Reason, TPackageErrorReason::NotAPackage);
            const std::string prefix = design + " is not a package: it cannot be opened as a library: ";
            // When the run-time package is the damaged one, the text names it before the cause.
            // The error is still about the design package, whose path begins the prefix.
            const std::string reason =
                damaged == RuntimePackageFile ? runtime + ", which it needs, is damaged: " + cut.Reason : cut.Reason;
            // Only the start is compared, because some reasons stop at "its segment " and the
            // message goes on with details that depend on the file.
            EXPECT_TRUE(failure.Text.starts_with(prefix + reason)) << failure.Text;
            EXPECT_FALSE(IsMapped(design));
            EXPECT_FALSE(IsMapped(runtime));
        }
    }
    EXPECT_TRUE(LoadPackage(BinPath(DesignPackageFile))) << "the packages themselves load";
}

TEST_F(PackageLoaderTest, AMissingFileIsNotFound) {
    const std::string path = BinPath("NoSuchPackage.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::NotFound);
    EXPECT_EQ(failure.Text, "Package " + path + " not found");
}

TEST_F(PackageLoaderTest, ALibraryWithoutPackageInformationIsNotAPackage) {
    // This library can be opened, so the refusal comes from the missing resource, and the loader
    // has to unmap the file again.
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
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the loader opens the file.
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
    // The path appears twice: once for the package and once for the resource in which the reader
    // stopped. With a second required name expected, the reader takes the line "contains 1" for
    // it.
    EXPECT_EQ(failure.Text,
              path + " is not a package: " + path + "(PACKAGEINFO), line 5: \"contains 1\" is not a package file name")
        << "it promises two required packages and names one";
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AMissingRequiredPackageIsNamedAndNothingRuns) {
    ObserveUnits();
    const std::string path = BinPath("FixtureMissingRequirement.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::RequiredPackageMissing);
    EXPECT_EQ(failure.Text, "Package " + path +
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
    // Each level wraps the error of the package it asked for: A needs B, B needs A, and the
    // innermost part reports that A requires itself. The outer reason stays
    // RequiredPackageMissing.
    EXPECT_EQ(failure.Text, "Package " + a + " requires package FixtureCycleB.bpl, which cannot be loaded: Package " +
                                b + " requires package FixtureCycleA.bpl, which cannot be loaded: Package " + a +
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
    EXPECT_EQ(failure.Text,
              "Package " + duplicate + " contains unit BreltSplash, which package " + design + " contains already");
    EXPECT_FALSE(IsMapped(duplicate));
    EXPECT_EQ(LoadedPackages().size(), 2u) << "the design package and its run-time package stay";
    EXPECT_EQ(Splash.Entries().size(), 1u) << "the duplicate's initialization never ran";
}

TEST_F(PackageLoaderTest, TheFirstOfTwoPackagesWithTheSameUnitKeepsIt) {
    const std::string design = BinPath(DesignPackageFile);
    const std::string duplicate = BinPath("FixtureDuplicateUnit.bpl");
    // Loaded in the opposite order to the test above, so which package keeps the unit depends on
    // the order of loading and not on which file it is.
    ASSERT_TRUE(LoadPackage(duplicate));
    TFailedLoad failure = LoadExpectingFailure(design);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::DuplicateUnit);
    EXPECT_EQ(failure.Text,
              "Package " + design + " contains unit BreltSplash, which package " + duplicate + " contains already");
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
    EXPECT_EQ(GetClass("TFixtureRaisingThing"), nullptr) << "the loader dropped the class the sloppy unit left";
    EXPECT_TRUE(EditorsFor("FixtureRaisingText").empty()) << "and the editor";
    const std::vector<std::string> finalized = UnitsThat(false);
    // Counted rather than compared with the whole list, because the list may hold other units too.
    EXPECT_EQ(std::count(finalized.begin(), finalized.end(), "FixtureRaisingSloppy"), 1)
        << "the unit initialized before the broken one was finalized again";
    // The broken unit did not finish its initialization, so its finalization must not run.
    EXPECT_EQ(std::count(finalized.begin(), finalized.end(), "FixtureRaisingBroken"), 0);
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, ARegisterThatRaisesFinalizesThePackageAndDropsItsEditors) {
    ObserveUnits();
    const std::string path = BinPath("FixtureRegisterRaises.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    EXPECT_EQ(failure.Reason, TPackageErrorReason::RegistrationFailed);
    EXPECT_EQ(failure.Text,
              "Register of unit FixtureRegistering in package " + path + " raised: Register raises on purpose");
    EXPECT_TRUE(EditorsFor("FixtureRegisteringText").empty());
    // By the time Register is called the units are initialized, so the failure has to undo all of
    // them; comparing with the reversed list checks both completeness and order.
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
    // The error is a report, not a refusal: the package is gone in spite of it, which the checks
    // below confirm.
    std::optional<TPackageError> error = UnloadPackage(loaded.Package);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Reason, TPackageErrorReason::FinalizationFailed);
    EXPECT_EQ(error->Text, "Package " + path + " raised while finalizing: the sour unit raises on purpose");
    // SysInit is the last to be finalized, so finding it at the back shows that the raise did not
    // cut the sequence short.
    EXPECT_EQ(UnitsThat(false).back(), "SysInit") << "the units before the sour one were finalized all the same";
    EXPECT_TRUE(EditorsFor("FixtureSourText").empty());
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, ADamagedSplashPictureEndsTheLoadWithAClearError) {
    const std::string path = BinPath("FixtureBadSplash.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    // The picture is read while the package initializes, hence InitializationFailed. The expected
    // size is 48 * 144 = 6912 bytes, the pixels without the 40-byte header.
    EXPECT_EQ(failure.Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(failure.Text, "Package " + path + " failed to initialize: Bitmap resource VEXASPLASH of module " + path +
                                ": 100 bytes of pixels, expected 6912 (48 rows of 144)");
    EXPECT_TRUE(Splash.Entries().empty());
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, AMissingSplashPictureEndsTheLoadWithAClearError) {
    const std::string path = BinPath("FixtureNoSplash.bpl");
    TFailedLoad failure = LoadExpectingFailure(path);
    // The lookup fails before any bytes are measured, so the text names the resource and the
    // module and gives no size.
    EXPECT_EQ(failure.Reason, TPackageErrorReason::InitializationFailed);
    EXPECT_EQ(failure.Text,
              "Package " + path + " failed to initialize: Bitmap resource VEXASPLASH not found in module " + path);
    EXPECT_TRUE(Splash.Entries().empty());
    EXPECT_FALSE(IsMapped(path));
}

TEST_F(PackageLoaderTest, WithoutASplashServiceAMissingPictureIsNeverRead) {
    SplashScreenServices = nullptr;
    // The same file fails to load in the test above. With no service the initialization does not
    // reach the picture, so the load succeeds.
    TPackageLoadResult result = LoadPackage(BinPath("FixtureNoSplash.bpl"));
    EXPECT_TRUE(result) << result.Error->Text;
}

TEST_F(PackageLoaderTest, LoadingALoadedPackageAgainCountsOneMoreLoad) {
    const std::string path = BinPath("FixtureDuplicateUnit.bpl");
    TPackageLoadResult first = LoadPackage(path);
    TPackageLoadResult second = LoadPackage(path);
    ASSERT_TRUE(first);
    // Both results point to one record, which counts two loads. first.Package therefore stays
    // valid after the first unload and can be passed to the second.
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
    // A plain dlsym on a library handle also searches the libraries it depends on. This check
    // shows that GetPackageProc answers only for symbols of the package itself and gives null for
    // others, as it does for an unknown name.
    EXPECT_EQ(GetPackageProc(*design.Package, "_Z12InitPlatformv"), nullptr) << "the platform's, not the package's";
    EXPECT_EQ(GetPackageProc(*design.Package, "NoSuchSymbol"), nullptr);
    const TLoadedPackage* runtime = design.Package->RequiredPackages.at(0);
    EXPECT_EQ(GetPackageProc(*runtime, "Breltwebdavregde_Register"), nullptr);
    EXPECT_NE(GetPackageProc(*runtime, "Initialize"), GetPackageProc(*design.Package, "Initialize"))
        << "each package has its own entry points";
}

TEST(PackageEnvironment, TheEnvironmentProvidesAllButTheRunTimePackageOfTheDesignPackagesRequirements) {
    // These 13 names and the run-time package checked below make up the 14 requirements that the
    // design package lists.
    for (const char* name : {"DbxCommonDriver150.bpl", "IndyProtocols150.bpl", "IndySystem150.bpl", "IndyCore150.bpl",
                             "dbrtl150.bpl", "vcldb150.bpl", "dsnap150.bpl", "inet150.bpl", "soaprtl150.bpl",
                             "vclimg150.bpl", "vclie150.bpl", "designide150.bpl", "rtl150.bpl"})
        EXPECT_TRUE(IsEnvironmentPackage(name)) << name;
    EXPECT_FALSE(IsEnvironmentPackage("VexaBreltPkgD2011.bpl"));
    EXPECT_TRUE(IsEnvironmentPackage("RTL150.BPL")) << "file names compare without regard to case";
    EXPECT_FALSE(IsEnvironmentPackage("rtl150"));
}

TEST(PackageEnvironment, RegisterProcNamesFollowTheUnitName) {
    // The first letter is made upper case and the rest lower case, a dot becomes an underscore,
    // and "_Register" is appended. So "vcl.Forms" gives "Vcl_forms" and then "Vcl_forms_Register".
    EXPECT_EQ(RegisterProcName("BreltWebDavRegDE"), "Breltwebdavregde_Register");
    EXPECT_EQ(RegisterProcName("vcl.Forms"), "Vcl_forms_Register");
}
