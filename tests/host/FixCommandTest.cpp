// fix of a project: every mapping gets what OK on its untouched dialog writes, saved as edit
// saves it (the same bytes as edit with "click OK"), in text and binary modules and through a
// module given with --module; a mapping whose dialog would still list problems is left unsaved
// and reported at its places; --dry-run prints a diff that patch applies and writes nothing.
#include "tests/support/HostProcess.h"
#include "tests/support/ProjectTree.h"
#include "tests/support/SarifSchema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// The order is that of the reports, by directory and then by name. The tests fill a list of states
// by walking this array and check it by walking the array again with a running index, so both
// walks must go the same way.
const char* const Modules[] = {"forms/Broken.dfm", "forms/Main.lfm",    "shared/DmMain.dfm", "shop/DmBinary.dfm",
                               "shop/DmFixed.dfm", "shop/DmOrders.dfm", "shop/DmShop.dfm"};

// The project tree with two more mappings that OK makes whole: the binary module's and the one
// on the shared module's data sources, whose item paths are long enough.
void MakeFixableTree(const TTempFolder& folder) {
    // The common tree comes first and the two modules are written over it. With them the tree has
    // four mappings: those of DmBinary, DmFixed and DmOrders can be fixed, and that of DmShop
    // cannot. DmOrders refers to data sources in DmMain, which is why runs on it name that module
    // with --module.
    MakeProjectTree(folder);
    WriteBinaryModule(folder, "shop/DmBinary.dfm", StorageModule("DmBinary", StorageTables(), PathMapping()));
    folder.Write("shop/DmOrders.dfm", StorageModule("DmOrders", "", MappingOnto("DmMain", PathMapping())));
}

// Equal bytes do not prove that a file was left alone. Saving the same content again would change
// the modification time, and replacing the file by another would change the inode, so the
// defaulted comparison takes in all three.
struct TFileState {
    std::string Bytes;
    ino_t Inode = 0;
    std::int64_t Modified = 0;
    bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const TTempFolder& folder, const std::string& name) {
    // The word struct is needed because stat is also the name of the function called below.
    struct stat st {};
    stat(folder.File(name).c_str(), &st);
    // Time is folded into one number of nanoseconds: 2 seconds and 5 nanoseconds become
    // 2000000005. The cast widens the seconds before they are multiplied.
    return {folder.Read(name), st.st_ino,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Runs the host from the folder, so that the files it names are relative to it.
THostRun RunIn(const TTempFolder& folder, const std::vector<std::string>& args) {
    // With a null buffer getcwd allocates one of the right size, which the caller must free. The
    // working directory belongs to the whole process, so it is put back before returning; EXPECT
    // rather than ASSERT lets the function go on to that step after a failure.
    char* const before = getcwd(nullptr, 0);
    EXPECT_EQ(chdir(folder.Path().c_str()), 0);
    THostRun run = RunHost(args);
    EXPECT_EQ(chdir(before), 0);
    free(before);
    return run;
}

class FixCommand : public ::testing::Test {
protected:
    void SetUp() override { MakeFixableTree(Folder); }

    // The paths handed over are those of the temporary folder, so the reports name modules by
    // Folder.File(...). Tests that need relative names use RunIn instead.
    THostRun Fix(const std::vector<std::string>& extra = {}) const {
        return RunHost(ProjectArgs(Folder, "fix", extra));
    }

    TTempFolder Folder;
};

} // namespace

TEST_F(FixCommand, SavesWhatOkOnTheUntouchedDialogSavesAndReportsWhatItLeftUnsaved) {
    // What edit with OK saves, module by module, on a tree of its own.
    TTempFolder edited;
    // Both trees come from the same builder and so start out with the same bytes; whatever differs
    // later is the work of edit or fix.
    MakeFixableTree(edited);
    for (const char* module : {"shop/DmBinary.dfm", "shop/DmFixed.dfm", "shop/DmOrders.dfm"}) {
        const THostRun edit = RunHost({"edit", edited.File(module), "Storage.FieldMapping", "--script", "-", "--module",
                                       edited.File("shared/DmMain.dfm")},
                                      "click OK\n");
        ASSERT_EQ(edit.ExitCode, 0) << module << ": " << edit.Err;
        // Folder has not been fixed yet, so this compares the result with the original. Without
        // it, the comparison after fix could pass with neither command having changed anything.
        ASSERT_NE(edited.Read(module), Folder.Read(module)) << module << ": OK wrote its suggestions";
    }
    // The states are taken before the run, for the module that is left unsaved and for those with
    // nothing to fix.
    const TFileState unsaved = StateOf(Folder, "shop/DmShop.dfm");
    std::vector<TFileState> untouched;
    for (const char* module : {"forms/Broken.dfm", "forms/Main.lfm", "shared/DmMain.dfm"})
        untouched.push_back(StateOf(Folder, module));

    const THostRun run = Fix();
    // The exit code is 2 when a module could not be read, 1 when a mapping was left unsaved and 0
    // when neither happened. Both happen here, and the runs below reach 1 and then 0 as the
    // offending modules are removed.
    EXPECT_EQ(run.ExitCode, 2) << "a module not read wins over a mapping left unsaved: " << run.Err;
    EXPECT_EQ(run.Err, "");
    // Modules with nothing to report, Main.lfm and DmMain.dfm, have no line of their own but count
    // among the 7. The four mappings divide into 3 fixed and 1 unsaved; the unreadable module adds
    // none.
    EXPECT_EQ(run.Out, Folder.File("forms/Broken.dfm") + ":2:13: error: unterminated string\n" +
                           Folder.File("shop/DmBinary.dfm") + ": Storage.FieldMapping: 6 values saved\n" +
                           Folder.File("shop/DmFixed.dfm") + ": Storage.FieldMapping: 3 values saved\n" +
                           Folder.File("shop/DmOrders.dfm") + ": Storage.FieldMapping: 6 values saved\n" +
                           Folder.File("shop/DmShop.dfm") +
                           ":16:3: error: Storage.FieldMapping left unsaved: its dialog still lists 1 problem after "
                           "its suggestions\n" +
                           Folder.File("shop/DmShop.dfm") +
                           ":25:5: note: Current size for field Item Path is 10 bytes but minimum size is 255 Bytes\n"
                           "7 modules, 4 mappings: 3 fixed, 1 left unsaved, 1 module not read\n");
    for (const char* module : {"shop/DmBinary.dfm", "shop/DmFixed.dfm", "shop/DmOrders.dfm"})
        EXPECT_EQ(Folder.Read(module), edited.Read(module)) << module << ": the bytes edit with OK saves";
    EXPECT_EQ(StateOf(Folder, "shop/DmShop.dfm"), unsaved) << "left unsaved: not written at all";
    std::size_t i = 0;
    for (const char* module : {"forms/Broken.dfm", "forms/Main.lfm", "shared/DmMain.dfm"})
        EXPECT_EQ(StateOf(Folder, module), untouched[i++]) << module << ": nothing to fix, nothing written";

    // Again, every mapping is whole or left as it was: nothing to fix, nothing written.
    std::filesystem::remove(Folder.File("forms/Broken.dfm"));
    // Existing modules alone are recorded, and the loop after the second run skips by the same
    // test, so the index stays in step with the list.
    std::vector<TFileState> fixed;
    for (const char* module : Modules)
        if (std::filesystem::exists(Folder.File(module)))
            fixed.push_back(StateOf(Folder, module));
    const THostRun again = Fix();
    EXPECT_EQ(again.ExitCode, 1) << again.Err;
    // The three mappings fixed before still count among the 4 but need nothing now, so the summary
    // mentions just the one left unsaved.
    EXPECT_EQ(Lines(again.Out).back(), "6 modules, 4 mappings: 1 left unsaved");
    i = 0;
    for (const char* module : Modules) {
        if (std::filesystem::exists(Folder.File(module))) {
            EXPECT_EQ(StateOf(Folder, module), fixed[i++]) << module;
        }
    }
    std::filesystem::remove(Folder.File("shop/DmShop.dfm"));
    const THostRun clean = Fix({"-j", "1"});
    EXPECT_EQ(clean.ExitCode, 0) << clean.Err;
    // The whole output is compared: with nothing to fix, the summary is the only line.
    EXPECT_EQ(clean.Out, "5 modules, 3 mappings: nothing to fix\n");
}

TEST_F(FixCommand, ADryRunPrintsADiffThatPatchAppliesAndWritesNothing) {
    std::vector<TFileState> before;
    for (const char* module : Modules)
        before.push_back(StateOf(Folder, module));
    // The names are relative, so the diff's headers read a/shop/... and b/shop/..., which patch
    // can apply in another tree once -p1 strips the first part.
    const std::vector<std::string> args{"fix", "forms", "shared", "shop", "--module", "shared/DmMain.dfm", "--dry-run"};
    const THostRun dry = RunIn(Folder, args);
    EXPECT_EQ(dry.ExitCode, 2) << dry.Err;
    std::size_t i = 0;
    for (const char* module : Modules)
        EXPECT_EQ(StateOf(Folder, module), before[i++]) << module << ": a dry run writes nothing";
    // A binary module gets a line saying that it differs and no content, so patch cannot bring it
    // along.
    EXPECT_NE(dry.Out.find("Binary files a/shop/DmBinary.dfm and b/shop/DmBinary.dfm differ\n"), std::string::npos)
        << dry.Out;
    EXPECT_EQ(Lines(dry.Out).back(),
              "7 modules, 4 mappings: 3 to fix, 1 left unsaved, 1 module not read (a dry run: nothing written)");

    // The diff is what fix then writes: patch makes the text modules so from the originals.
    TTempFolder patched;
    MakeFixableTree(patched);
    const std::string diff = Folder.File("changes.diff");
    // The complete output is given to patch, reports and summary included; patch passes over text
    // that is not part of a diff. The directories are named one by one in the runs, so this file
    // in the folder's root is not among their input.
    Folder.Write("changes.diff", dry.Out);
    const std::string command = "patch -s -p1 -d " + patched.Path().string() + " < " + diff + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << dry.Out;
    // The real run comes after the diff was taken from the same folder, so the patched tree and
    // the fixed one both derive from the same originals.
    const THostRun fix = RunIn(Folder, {"fix", "forms", "shared", "shop", "--module", "shared/DmMain.dfm"});
    EXPECT_EQ(fix.ExitCode, 2) << fix.Err;
    // DmBinary is left out, as its diff carries no content.
    for (const char* module : {"shop/DmFixed.dfm", "shop/DmOrders.dfm"})
        EXPECT_EQ(patched.Read(module), Folder.Read(module)) << module;
}

TEST_F(FixCommand, GivesProgramsOneDocumentAndToolsTheMappingsLeftUnsaved) {
    const THostRun run = Fix({"--json", "--dry-run"});
    ASSERT_EQ(run.ExitCode, 2) << run.Err;
    const json document = json::parse(run.Out);
    std::vector<std::string> listed;
    for (const json& module : document["modules"])
        listed.push_back(module["module"]);
    // Five of the seven modules are listed, those with something to tell. The indexes below rest
    // on this order: 0 is the broken module, 2 is DmFixed and 4 is DmShop.
    EXPECT_EQ(listed, (std::vector<std::string>{Folder.File("forms/Broken.dfm"), Folder.File("shop/DmBinary.dfm"),
                                                Folder.File("shop/DmFixed.dfm"), Folder.File("shop/DmOrders.dfm"),
                                                Folder.File("shop/DmShop.dfm")}));
    EXPECT_EQ(document["modules"][0]["error"]["text"], "unterminated string");
    EXPECT_EQ(document["modules"][2]["mappings"],
              json::parse(R"([{"path": "Storage.FieldMapping", "result": "fixed", "values": 3}])"));
    // The path is absolute, so its leading slash is dropped before it goes after "a/":
    // /x/shop/DmFixed.dfm gives a/x/shop/DmFixed.dfm.
    EXPECT_EQ(document["modules"][2]["diff"].get<std::string>().rfind(
                  "--- a/" + Folder.File("shop/DmFixed.dfm").substr(1), 0),
              0u);
    EXPECT_EQ(document["modules"][4]["mappings"][0]["result"], "unsaved");
    EXPECT_EQ(document["modules"][4]["problems"][0]["rule"], "left-unsaved");
    EXPECT_EQ(document["modules"][4]["problems"][0]["notes"][0]["line"], 25);
    // A dry run counts its mappings as "fixed" here, where the text summary says "to fix"; the
    // dryRun member tells the two apart. The status repeats the exit code.
    EXPECT_EQ(document["summary"], (json{{"modules", 7},
                                         {"mappings", 4},
                                         {"fixed", 3},
                                         {"unsaved", 1},
                                         {"notRead", 1},
                                         {"dryRun", true},
                                         {"status", 2}}));

    const THostRun sarif = Fix({"--format", "sarif", "--dry-run"});
    ASSERT_EQ(sarif.ExitCode, 2) << sarif.Err;
    EXPECT_EQ(SchemaErrors(Folder, sarif.Out), "");
    const json results = json::parse(sarif.Out)["runs"][0]["results"];
    // The note on the field's size is no result of its own but a related location of the second
    // result. The github format, having no such nesting, prints it as a third line.
    ASSERT_EQ(results.size(), 2u) << "the module not read, the mapping left unsaved";
    EXPECT_EQ(results[1]["ruleId"], "left-unsaved");
    EXPECT_EQ(results[1]["relatedLocations"][0]["message"]["text"],
              "Current size for field Item Path is 10 bytes but minimum size is 255 Bytes");

    const THostRun github = Fix({"--format", "github", "--dry-run"});
    ASSERT_EQ(github.ExitCode, 2) << github.Err;
    EXPECT_EQ(Lines(github.Out),
              (std::vector<std::string>{
                  "::error file=" + Folder.File("forms/Broken.dfm") + ",line=2,col=13::unterminated string",
                  "::error file=" + Folder.File("shop/DmShop.dfm") +
                      ",line=16,col=3::Storage.FieldMapping left unsaved: its dialog still lists 1 "
                      "problem after its suggestions",
                  "::notice file=" + Folder.File("shop/DmShop.dfm") +
                      ",line=25,col=5::Current size for field Item Path is 10 bytes but minimum size "
                      "is 255 Bytes",
              }));
}

TEST_F(FixCommand, WritesTheSameOnOneWorkerAsOnAll) {
    for (const char* format : {"text", "json", "sarif", "github"}) {
        // The dry run leaves the tree as it is, so the eight runs of this loop have the same input
        // and may differ only through the number of workers. Equal output means that the order of
        // the modules does not depend on which worker finishes first.
        const THostRun one = Fix({"--format", format, "--dry-run", "-j", "1"});
        const THostRun all = Fix({"--format", format, "--dry-run"});
        EXPECT_EQ(one.ExitCode, 2) << format << one.Err;
        EXPECT_EQ(all.ExitCode, 2) << format << all.Err;
        EXPECT_EQ(all.Out, one.Out) << format;
    }
}

// A mapping for whose problem the dialog has no suggestion: OK changes nothing, and yet the
// mapping is not up to date. It is left as it was and reported, and the run fails.
TEST(FixCommandAlone, AMappingWhoseDialogSuggestsNothingForItsProblemsIsReported) {
    TTempFolder folder;
    CreateDatabase(folder.File("storage.db"), StorageSchema);
    // The mapping names its other fields up front, so the dialog finds nothing to fill in. What
    // remains is the size of Item Path, 10 against a minimum of 255, which no suggestion cures.
    folder.Write("DmStale.dfm", StorageModule("DmStale", StorageTables(),
                                              std::string(WholeMapping) +
                                                  "    FieldMapping.ItemMapping.DataField = 'Data'\n"
                                                  "    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'\n"
                                                  "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'\n"
                                                  "    FieldMapping.ItemMapping.ETagField = 'ETag'\n"
                                                  "    FieldMapping.ItemMapping.CreationDateField = 'CreationDate'\n"
                                                  "    FieldMapping.ItemMapping.ModifiedDateField = 'ModifiedDate'\n"));
    const TFileState before = StateOf(folder, "DmStale.dfm");
    const std::string module = folder.File("DmStale.dfm");
    // The second flag makes the loop's other pass a real run on one worker, so that leaving the
    // file alone is checked where writing was permitted too.
    for (const char* dryRun : {"--dry-run", "-j1"}) {
        const THostRun run = RunHost({"fix", folder.Path().string(), dryRun});
        // The module itself reads well, so the unsaved mapping alone decides the code.
        EXPECT_EQ(run.ExitCode, 1) << dryRun << ": " << run.Err;
        // The flag's second character tells the passes apart: it is '-' in "--dry-run" and 'j' in
        // "-j1", and the summary carries its addition in the first case only. With one of each,
        // the summary uses the singular.
        EXPECT_EQ(
            Lines(run.Out),
            (std::vector<std::string>{
                module + ":16:3: error: Storage.FieldMapping left unsaved: its dialog still lists 1 problem after "
                         "its suggestions",
                module + ":25:5: note: Current size for field Item Path is 10 bytes but minimum size is 255 Bytes",
                std::string("1 module, 1 mapping: 1 left unsaved") +
                    (dryRun[1] == '-' ? " (a dry run: nothing written)" : "")}))
            << dryRun;
        EXPECT_EQ(StateOf(folder, "DmStale.dfm"), before) << dryRun;
    }
}
