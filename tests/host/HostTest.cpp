/*
 * Runs the built program as a separate process on a module in a temporary folder and compares its
 * exit code, its output, its errors and the files it leaves behind. The tests agree on one scale
 * of exit codes: 0 when the command did its work, 1 when a check found something wrong, 2 when the
 * command could not be carried out. Most of them start from one shared module text and change a
 * few bytes of it, so the positions they expect, such as 20:3 for the storage component, hold only
 * while that text keeps its number of lines. JSON output is parsed and compared by value, plain
 * output is compared as text.
 */
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// The storage's category half is complete; the item half has gaps and one field of the wrong
// size. Odd spacing and an unknown component show that saving leaves other bytes alone.
const std::string ModuleText = "object Module: TDataModule\n"
                               "  OldCreateOrder = False\n" +
                               StorageTables() +
                               "  object Timer1: TSomeVendorTimer\n"
                               "    Interval   =   500\n"
                               "  end\n"
                               "  object Storage: TWebDavStorageDB\n"
                               "    Tag = 3\n" +
                               WholeMapping +
                               "    Left = 10\n"
                               "  end\n"
                               "end\n";

// GoogleTest builds a new fixture object for each test, so each test has its own folder, database
// and module, and may overwrite or break them without touching another test.
class HostTest : public ::testing::Test {
protected:
    // The module names its database as 'storage.db' with no folder, and the database is created in
    // the same folder as the module. A test that needs another module writes over Module.dfm
    // afterwards; the database stays as it is here.
    void SetUp() override {
        CreateDatabase(Folder.File("storage.db"), StorageSchema);
        Folder.Write("Module.dfm", ModuleText);
    }

    // The script travels on standard input, which is what "-" after --script stands for, so an
    // error in it is reported at "<stdin>:line:column". The extra arguments go after the fixed
    // ones. Without --output among them, a dialog closed with OK writes over Module.dfm itself, so
    // a test that compares the module afterwards has to know which of the two it asked for.
    THostRun Edit(const std::string& script, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"edit", Module(), "Storage.FieldMapping", "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunHost(args, script);
    }
    std::string Module() const { return Folder.File("Module.dfm"); }

    // The transcript's events, one JSON object a line.
    static std::vector<json> Events(const std::string& out) {
        // Parsing throws on a line that is not JSON, and GoogleTest turns the exception into a
        // failure of the running test. Plain text that slips into the transcript therefore cannot
        // pass unnoticed. The events keep the order of the script, with the "closed" event last.
        std::vector<json> events;
        for (const std::string& line : Lines(out))
            events.push_back(json::parse(line));
        return events;
    }

    TTempFolder Folder;
};

} // namespace

// Packages are listed in an order where the required one comes before the one that requires it:
// index 1 is the design package, and its first requirement is the run-time package. The sizes are
// asserted before the entries are indexed, because the const operator[] of nlohmann::json has no
// defined result for an element that is not there.
TEST_F(HostTest, PackagesSaysWhatWasLoadedAndRegistered) {
    THostRun run = RunHost({"--json", "packages"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    json result = json::parse(run.Out);
    ASSERT_EQ(result["packages"].size(), 2u) << "the design package and the run-time package it requires";
    const json& design = result["packages"][1];
    EXPECT_EQ(design["file"], BinFolder() + "/VexaBreltPkgDED2011.bpl");
    EXPECT_EQ(design["description"], "Vexa Brelt Pack design time support");
    EXPECT_EQ(design["version"], "1.0.0.0");
    ASSERT_EQ(design["requires"].size(), 14u);
    EXPECT_EQ(design["requires"][0], "VexaBreltPkgD2011.bpl");
    EXPECT_EQ(design["contains"], (json::array({"VexaBreltPkgDED2011", "BreltSplash", "SysInit",
                                                "BreltStorageFieldMappingEdit", "BreltWebDavRegDE"})));
    // Comparing whole arrays and objects also checks that there is no second splash entry and no
    // extra key. Adding a key to this output therefore means changing the expected value here as
    // well.
    EXPECT_EQ(
        result["splash"],
        (json::array({{{"caption", "Vexa Brelt Pack for RAD Studio XE 2.0.0.0"}, {"width", 48}, {"height", 48}}})));
    EXPECT_EQ(result["editors"], (json::array({{{"propertyType", "TWebDavStorageDBFieldMapping"},
                                                {"componentClass", ""},
                                                {"propertyName", ""},
                                                {"editor", "TWebDavFieldMappingEditor"}}})));

    THostRun text = RunHost({"packages"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_NE(text.Out.find("splash: Vexa Brelt Pack for RAD Studio XE 2.0.0.0 (48x48)\n"), std::string::npos);
    EXPECT_NE(text.Out.find("editor: TWebDavFieldMappingEditor for TWebDavStorageDBFieldMapping on any component, "
                            "any property\n"),
              std::string::npos)
        << text.Out;
}

// Components are indexed in the order they are stored: the item table is 1, the vendor timer 4 and
// the storage 5. A component added to or removed from the shared module text moves these indexes
// and the count of 6.
TEST_F(HostTest, InspectListsComponentsFieldsAndEditors) {
    THostRun run = RunHost({"--json", "inspect", Module()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    json result = json::parse(run.Out);
    EXPECT_EQ(result["root"]["class"], "TDataModule");
    const json& components = result["components"];
    ASSERT_EQ(components.size(), 6u);
    EXPECT_EQ(components[1]["name"], "Items");
    const json& fields = components[1]["fields"];
    ASSERT_EQ(fields.size(), 10u);
    // Path, with its size of 255, is the field that satisfies the item path role, whose minimum is
    // 255 bytes; the tests that repair the mapping choose it for that reason. The extra
    // parentheses around the JSON value are needed because the preprocessor splits macro arguments
    // at commas that only braces enclose.
    EXPECT_EQ(fields[6], (json{{"name", "Path"}, {"type", "ftString"}, {"size", 255}}));
    EXPECT_EQ(fields[7]["type"], "ftDateTime");
    EXPECT_EQ(components[4]["class"], "TSomeVendorTimer") << "an unknown class keeps its name";
    EXPECT_EQ(components[4]["known"], false);
    // The value is reported as "500" although the module writes it with three blanks on each side
    // of the equals sign: the spacing is not part of the value. Its position is the line of
    // Interval itself, one below the header of the timer at 17.
    EXPECT_EQ(components[4]["kept"],
              (json::array({{{"name", "Interval"}, {"value", "500"}, {"line", 18}, {"reason", "unknown class"}}})));
    EXPECT_EQ(components[5]["editors"],
              (json::array({{{"property", "FieldMapping"}, {"editor", "TWebDavFieldMappingEditor"}}})));

    THostRun text = RunHost({"inspect", Module()});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_NE(text.Out.find("    field Path ftString 255\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("    FieldMapping edited by TWebDavFieldMappingEditor\n"), std::string::npos) << text.Out;
}

// Exit code 1 means that the check ran and found problems, so the findings are on standard output.
// The heading counts 4 problems although seven lines follow it, since the three notes with
// suggestions belong to the errors above them and are not counted.
TEST_F(HostTest, CheckReportsWhatTheDialogListsWhenItOpensWhereItIsStored) {
    THostRun run = RunHost({"check", Module()});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    // A role without a stored value stands at its component's header, and so does the note of
    // the dialog's suggestion for it; the dialog's own texts, trailing blanks and all.
    const std::string at = Module() + ":";
    // Three roles have no stored value, so they stand at the header of Storage, 20:3. The path
    // role does have one, 'Notes', so its problem stands where that value is stored, at 30:5. The
    // blank before the line end after "field" is part of the dialog's text and must stay in the
    // expected string.
    EXPECT_EQ(run.Out, "Storage.FieldMapping: 4 problem(s)\n" + at + "20:3: error: Item Data is a required field \n" +
                           at + "20:3: note: the dialog suggests 'Data'\n" + at +
                           "20:3: error: Item Content Type is a required field \n" + at +
                           "20:3: note: the dialog suggests 'ContentType'\n" + at +
                           "20:3: error: Item State is a required field \n" + at +
                           "20:3: note: the dialog suggests 'ItemState'\n" + at +
                           "30:5: error: Current size for field Item Path is 10 bytes but minimum size is 255 Bytes\n");

    THostRun asJson = RunHost({"--json", "check", Module(), "Storage.FieldMapping"});
    EXPECT_EQ(asJson.ExitCode, 1);
    json result = json::parse(asJson.Out);
    EXPECT_EQ(result["module"], Module());
    ASSERT_EQ(result["results"].size(), 1u);
    EXPECT_EQ(result["results"][0]["path"], "Storage.FieldMapping");
    const json& problems = result["results"][0]["problems"];
    ASSERT_EQ(problems.size(), 4u);
    // The comparison is on the whole object, so it fixes which keys are present too: a problem
    // with a suggestion carries "notes" and "suggestion", while the last problem, whose role holds
    // a value, has neither key rather than an empty one.
    EXPECT_EQ(
        problems[0],
        (json{{"severity", "error"},
              {"rule", "dialog-problem"},
              {"property", "Storage.FieldMapping"},
              {"file", Module()},
              {"line", 20},
              {"column", 3},
              {"text", "Item Data is a required field "},
              {"notes", {{{"file", Module()}, {"line", 20}, {"column", 3}, {"text", "the dialog suggests 'Data'"}}}},
              {"suggestion", "Data"}}))
        << "trailing blanks kept";
    EXPECT_EQ(problems[3],
              (json{{"severity", "error"},
                    {"rule", "dialog-problem"},
                    {"property", "Storage.FieldMapping"},
                    {"file", Module()},
                    {"line", 30},
                    {"column", 5},
                    {"text", "Current size for field Item Path is 10 bytes but minimum size is 255 Bytes"}}))
        << "no suggestion for a role that holds a value";
}

TEST_F(HostTest, CheckLocatesEachProblemAtItsOwnStoredValue) {
    // The category side names fields its table lacks and the item side has no data source; each
    // problem stands at the line of the value it is about, the alias's halves both at the alias,
    // and one whose value is not stored at the component.
    std::string text = ModuleText;
    // The cut runs from the first mapping value up to, but not including, the Left property.
    // Storage's header is at 20 and its Tag at 21, so the new block begins at 22, and the numbers
    // noted beside its entries are the ones expected below. An entry inserted in the middle moves
    // those after it.
    const std::size_t from = text.find("    FieldMapping.CategoryMapping.DataSource");
    text.replace(from, text.find("    Left = 10\n") - from,
                 "    FieldMapping.CategoryMapping.DataSource = CategorySource\n" // 22
                 "    FieldMapping.CategoryMapping.DataField = 'Nothing'\n"       // 23
                 "    FieldMapping.CategoryMapping.ListTypeField = 'Data'\n"      // 24
                 "    FieldMapping.CategoryMapping.ServiceField = 'ServiceName'\n"
                 "    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'\n"
                 "    FieldMapping.CategoryMapping.UsernameField = 'UserName'\n"
                 "    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=Missing'\n" // 28
                 "    FieldMapping.ItemMapping.DataField = 'Data'\n"
                 "    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'\n"
                 "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'\n"
                 "    FieldMapping.ItemMapping.PathField = 'Path'\n");
    Folder.Write("Module.dfm", text);
    THostRun run = RunHost({"--json", "check", Module()});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    const json result = json::parse(run.Out);
    std::vector<std::string> located;
    // Each problem is flattened to "line:column text", so one comparison covers position, wording,
    // number and order together, and a failure prints both lists side by side.
    for (const json& p : result["results"][0]["problems"])
        located.push_back(std::to_string(p["line"].get<int>()) + ":" + std::to_string(p["column"].get<int>()) + " " +
                          p["text"].get<std::string>());
    EXPECT_EQ(located, (std::vector<std::string>{
                           "20:3 Item DataSet is not allocated",
                           "23:5 Field Category Data not found in DataSet Categories ",
                           "24:5 Current size for field Category List Type is 0 bytes but minimum size is 32 Bytes",
                           "28:5 Field Item Parent Key not found in DataSet Categories ",
                       }))
        << run.Out;
}

TEST_F(HostTest, CheckSuggestsNothingForADataSourceTheMappingStores) {
    // The category half names a data source without a dataset: the dialog shows the name it
    // read from the mapping, which is no suggestion of its own.
    std::string text = ModuleText;
    // Replacing zero characters inserts the two lines of the new component in front of the timer.
    // This moves everything after them down by two, which is why the stored data source, at 22 in
    // the shared text, is expected at 24.
    text.replace(text.find("  object Timer1"), 0, "  object LooseSource: TDataSource\n  end\n");
    // The search text includes the start of the following line, so that it finds a CategorySource
    // followed by another FieldMapping value. Only its first 16 characters, "= CategorySource",
    // are replaced; the line break and the next line stay.
    text.replace(text.find("= CategorySource\n    FieldMapping"), 16, "= LooseSource");
    Folder.Write("Module.dfm", text);
    THostRun run = RunHost({"--json", "check", Module()});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    const json problems = json::parse(run.Out)["results"][0]["problems"];
    ASSERT_FALSE(problems.empty()) << run.Out;
    EXPECT_EQ(problems[0]["text"], "Category DataSet is not allocated");
    EXPECT_EQ(problems[0]["line"], 24) << "at the stored data source";
    EXPECT_EQ(problems[0]["column"], 5);
    EXPECT_FALSE(problems[0].contains("suggestion")) << problems[0];
    EXPECT_FALSE(problems[0].contains("notes")) << problems[0];
}

// Having nothing to check is not a failure: the exit code is 0, the sentence goes to standard
// output and standard error stays empty. The sentence names the properties that a dialog could
// edit, so a user sees what was looked for.
TEST_F(HostTest, CheckOfAModuleWithoutAnyMappingSaysSoInOneLine) {
    Folder.Write("Module.dfm", "object Module: TDataModule\n"
                               "  object Categories: TSQLiteTable\n"
                               "    DatabaseName = 'storage.db'\n"
                               "    TableName = 'categories'\n"
                               "  end\n"
                               "end\n");
    THostRun run = RunHost({"check", Module()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, Module() + ": no mapping to check: no component has a property that a dialog edits "
                                  "(TWebDavStorageDB.FieldMapping)\n");
    EXPECT_EQ(run.Err, "");
}

// The same sentence as for a module with no mapping at all appears here, but the exit code is 1,
// because the module does hold mapping values and nobody checked them. Reporting 0 would let a
// misspelt class name pass as a good mapping.
TEST_F(HostTest, CheckNamesMappingValuesOnAComponentOfAClassWithoutTheProperty) {
    std::string misspelt = ModuleText;
    // The line break in the search text ties the match to the end of a line, where the class name
    // of the header stands. The 17 characters are the 16 of the name and that line break. No line
    // is added, so the component is still at 20:3.
    misspelt.replace(misspelt.find("TWebDavStorageDB\n"), 17, "TWebDavStorageDBX\n");
    Folder.Write("Module.dfm", misspelt);
    THostRun run = RunHost({"check", Module()});
    EXPECT_EQ(run.ExitCode, 1) << "values no dialog checks fail the check: " << run.Err;
    EXPECT_EQ(run.Out, Module() +
                           ": no mapping to check: no component has a property that a dialog edits "
                           "(TWebDavStorageDB.FieldMapping)\n" +
                           Module() +
                           ":20:3: error: Storage is a TWebDavStorageDBX, which has no property "
                           "FieldMapping: its FieldMapping values are not checked\n");

    THostRun asJson = RunHost({"--json", "check", Module()});
    EXPECT_EQ(asJson.ExitCode, 1);
    const json result = json::parse(asJson.Out);
    // In JSON the two outcomes are kept apart: "results" is an empty array because no mapping was
    // checked, and "unchecked" lists the values that were passed over, placed at the component's
    // header.
    EXPECT_EQ(result["results"], json::array());
    EXPECT_EQ(result["mappingProperties"], json::array({"TWebDavStorageDB.FieldMapping"}));
    EXPECT_EQ(result["unchecked"], json::parse(R"([{"component": "Storage", "class": "TWebDavStorageDBX",
                                                    "property": "FieldMapping", "line": 20, "column": 3}])"));
}

// Repairs exactly the four problems that the shared module has: the path now names a field of
// sufficient size, and the three missing required roles are stored. The ETag and date roles stay
// unstored and the check still passes, so a missing value is a problem only for a required role.
TEST_F(HostTest, CheckPassesAFixedMapping) {
    std::string fixed = ModuleText;
    fixed.replace(fixed.find("'Notes'"), 7, "'Path'");
    fixed.replace(fixed.find("    Left = 10\n"), 0,
                  "    FieldMapping.ItemMapping.DataField = 'Data'\n"
                  "    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'\n"
                  "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'\n");
    Folder.Write("Module.dfm", fixed);
    THostRun run = RunHost({"check", Module()});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Storage.FieldMapping: ok\n");
}

TEST_F(HostTest, ScriptedEditShowsSuggestionsAndSavesOnlyChangedLines) {
    THostRun run = Edit("dump\n"
                        "type IPathField Path\n"
                        "dump\n"
                        "click OK\n");
    // The script clicks OK without giving an answer first. A message dialog with no answer ends
    // the run with exit code 2, so a 0 here also shows that OK found nothing to ask about.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<json> events = Events(run.Out);
    ASSERT_EQ(events.size(), 3u) << run.Out;
    const json& opened = events[0];
    EXPECT_EQ(opened["event"], "state");
    EXPECT_EQ(opened["form"], "SFieldMappingEdit");
    EXPECT_EQ(opened["caption"], "Database Storage Mapping");
    EXPECT_EQ(opened["focused"], "DSC");
    EXPECT_EQ(opened["controls"]["IDataField"]["text"], "Data") << "a suggestion";
    EXPECT_EQ(opened["controls"]["IDataField"]["color"], "clRed") << "validated before the suggestion";
    EXPECT_EQ(opened["controls"]["IPathField"]["text"], "Notes");
    EXPECT_EQ(opened["controls"]["DSI"]["items"], (json::array({"CategorySource", "ItemSource"})));
    EXPECT_EQ(events[1]["controls"]["IPathField"]["color"], "clWindow");
    EXPECT_EQ(events[1]["ErrorText"], "") << "with the suggestions and the path, nothing is wrong";
    EXPECT_EQ(events[2], (json{{"event", "closed"}, {"modified", true}}));

    // One line changed where it stands, the six new values right after the mapping's last line;
    // every other line as it was.
    std::vector<std::string> expected = Lines(ModuleText);
    // The expected text is built from the original by two edits, so every line not mentioned is
    // compared as it was, including the oddly spaced Interval. The changed line is assigned before
    // the insertion because inserting into the vector can move its elements and leave the iterator
    // invalid.
    auto at = std::find(expected.begin(), expected.end(), "    FieldMapping.ItemMapping.PathField = 'Notes'");
    ASSERT_NE(at, expected.end());
    *at = "    FieldMapping.ItemMapping.PathField = 'Path'";
    // The suggestions that the dialog showed are saved although the script typed only the path,
    // and that includes roles the check does not require, such as ETagField. The order of these
    // six lines is the order in which they are written, so it is part of what is tested.
    expected.insert(at + 1, {"    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'",
                             "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'",
                             "    FieldMapping.ItemMapping.DataField = 'Data'",
                             "    FieldMapping.ItemMapping.ETagField = 'ETag'",
                             "    FieldMapping.ItemMapping.CreationDateField = 'CreationDate'",
                             "    FieldMapping.ItemMapping.ModifiedDateField = 'ModifiedDate'"});
    EXPECT_EQ(Lines(Folder.Read("Module.dfm")), expected);
}

// An answer is given before the click that raises the message, and it serves one message: the
// first click uses No, the second needs its own Yes. The transcript then has four events: message,
// state, message, closed.
TEST_F(HostTest, OkWithProblemsAsksAndNoKeepsTheDialogOpen) {
    THostRun run = Edit("answer No\n"
                        "click OK\n"
                        "dump\n"
                        "answer Yes\n"
                        "click OK\n",
                        {"--output", Folder.File("Saved.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    std::vector<json> events = Events(run.Out);
    ASSERT_EQ(events.size(), 4u) << run.Out;
    EXPECT_EQ(events[0]["event"], "message");
    EXPECT_EQ(events[0]["type"], "mtError");
    EXPECT_EQ(events[0]["buttons"], (json::array({"mbYes", "mbNo"})));
    // Only the path is named, though the check lists four problems for this module. The dialog has
    // filled the three missing roles with its suggestions by the time OK is clicked, so they are
    // no longer wrong.
    EXPECT_EQ(events[0]["text"],
              "Current size for field Item Path is 10 bytes but minimum size is 255 Bytes\nContinue anyways?");
    EXPECT_EQ(events[0]["answer"], "mbNo");
    EXPECT_EQ(events[1]["event"], "state") << "No keeps the dialog open";
    EXPECT_EQ(events[1]["controls"]["IPathField"]["color"], "clRed");
    EXPECT_EQ(events[2]["answer"], "mbYes");
    EXPECT_EQ(events[3]["modified"], true);
    EXPECT_EQ(Folder.Read("Module.dfm"), ModuleText) << "--output leaves the module as it was";
    EXPECT_NE(Folder.Read("Saved.dfm").find("FieldMapping.ItemMapping.PathField = 'Notes'\n"), std::string::npos);
}

TEST_F(HostTest, ADataSourceChangeReloadsAndCancelWritesNothing) {
    // Three ways to leave without OK must end alike. Each round can reuse the same module because
    // the previous one has just been shown to leave it unchanged; if one round wrote to it, the
    // rounds after it would start from a different mapping.
    for (const char* ending : {"click Cancel\n", "close\n", "key Escape\nclose\n"}) {
        THostRun run = Edit(std::string("type IPathField Path\n"
                                        "pick DSI CategorySource\n"
                                        "dump\n") +
                            ending);
        ASSERT_EQ(run.ExitCode, 0) << ending << run.Err;
        std::vector<json> events = Events(run.Out);
        // Typing and picking add no event of their own, so the transcript holds just the dumped
        // state and the closing. The state shows "Notes" again and not the typed "Path": changing
        // the data source reads the item values anew.
        ASSERT_EQ(events.size(), 2u) << run.Out;
        EXPECT_EQ(events[0]["controls"]["IPathField"]["text"], "Notes") << "the reload discarded the edit";
        EXPECT_EQ(events[0]["controls"]["IPathField"]["items"][0], "ID") << "the category table's fields now";
        EXPECT_EQ(events[1], (json{{"event", "closed"}, {"modified", false}}));
        EXPECT_EQ(Folder.Read("Module.dfm"), ModuleText) << ending;
    }
}

// Each case gives a module, a command line and a script, and is held to the same rules: exit code
// 2, the expected cause on standard error, and Module.dfm byte for byte as it was written before
// the run. New kinds of bad input need only a new entry in the table.
TEST_F(HostTest, BadInputEndsWithOneLineAndExitTwoAndTouchesNothing) {
    struct Case {
        const char* Name;
        std::string ModuleText; // "" keeps the good module
        std::vector<std::string> Args;
        std::string Script;
        std::string Expected; // a part of the one stderr line
    };
    std::string broken = ModuleText;
    // The replaced 11 characters are "    Tag = 3", which stands at 21. The second equals sign
    // falls on column 11, after four blanks, "Tag", a blank, the first sign and another blank,
    // which gives the expected 21:11.
    broken.replace(broken.find("    Tag = 3"), 11, "    Tag = = 3");
    std::string outOfRange = ModuleText;
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0, a perfectly valid
    // Tag, so this value shows that the range is checked before the number is narrowed.
    outOfRange.replace(outOfRange.find("    Tag = 3"), 11, "    Tag = 4294967296");
    // A value that cannot be read in an object before a syntax error: the syntax error is the
    // module's, as the text reads whole before it loads.
    std::string outOfRangeThenBroken = outOfRange + "x\n";
    std::string missingTable = ModuleText;
    missingTable.replace(missingTable.find("'items'"), 7, "'nothing'");
    std::string missingFile = ModuleText;
    missingFile.replace(missingFile.find("'storage.db'"), 12, "'absent.db'");
    const std::string module = Module();
    // The design package beside a run-time package cut short, as a broken copy leaves them.
    std::filesystem::create_directory(Folder.File("cut"));
    // Both packages are copied, because the case opens the copied design package and expects the
    // error to be about the run-time package that it needs. The design package stays intact, so
    // the damage can only be found by following its requirement.
    for (const std::string file : {"VexaBreltPkgDED2011.bpl", "VexaBreltPkgD2011.bpl"})
        std::filesystem::copy_file(BinFolder() + "/" + file, Folder.File("cut/" + file));
    // The size must stay below that of the real package, since resize_file would otherwise
    // lengthen the copy with zero bytes instead of cutting it.
    std::filesystem::resize_file(Folder.File("cut/VexaBreltPkgD2011.bpl"), 20000);
    const Case cases[] = {
        {"malformed module", broken, {"check", module}, "", "Module.dfm:21:11: error: "},
        {"a number outside its property's type",
         outOfRange,
         {"check", module},
         "",
         "Module.dfm:21:11: error: value 4294967296 is out of range for Tag (Integer: -2147483648 to 2147483647)"},
        {"a syntax error after a value out of range",
         outOfRangeThenBroken,
         {"check", module},
         "",
         "Module.dfm:34:1: error: expected end of file but found 'x'"},
        {"missing table", missingTable, {"check", module}, "", "nothing"},
        {"missing database file", missingFile, {"check", module}, "", "absent.db"},
        {"unknown script verb",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "dump\nwiggle DSC\n",
         "<stdin>:2:1: error: unknown action 'wiggle'"},
        {"unknown control",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "type Nobody x\n",
         "<stdin>:1:1: error: "},
        {"an entry not in the list",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "pick DSI Nowhere\n",
         "<stdin>:1:1: error: "},
        {"a disabled box",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "type DSC Nothing\ntype CListType x\n",
         "<stdin>:2:1: error: "},
        {"a script line without its argument",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "pick DSI\n",
         "<stdin>:1:9: error: expected an entry after the control name"},
        {"a message without answer",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "click OK\n",
         "<stdin>:1:1: error: a message dialog appeared and no answer was given for it"},
        {"the script ends with the dialog open",
         "",
         {"edit", module, "Storage.FieldMapping", "--script", "-"},
         "dump\n",
         "the script ended with the dialog still open"},
        {"a property without editor",
         "",
         {"edit", module, "CategorySource.DataSet", "--script", "-"},
         "close\n",
         "CategorySource.DataSet has no property editor with a dialog"},
        {"a package that is not there", "", {"--package", Folder.File("none.bpl"), "packages"}, "", "none.bpl"},
        {"a package whose initialization raises",
         "",
         {"--package", BinFolder() + "/FixtureRaising.bpl", "check", module},
         "",
         "FixtureRaising.bpl"},
        {"a run-time package cut short",
         "",
         {"--package", Folder.File("cut/VexaBreltPkgDED2011.bpl"), "check", module},
         "",
         "VexaBreltPkgD2011.bpl, which it needs, is damaged: it is cut short: its segment "},
        {"a usage error", "", {"edit", module}, "", "edit needs a property (COMP.PROP) after the module"},
    };
    // The module is written anew for each case, so a broken text from one entry does not reach the
    // next. An entry with an empty module text gets the good module, which leaves its command line
    // or script as the only thing wrong.
    for (const Case& c : cases) {
        const std::string text = c.ModuleText.empty() ? std::string(ModuleText) : c.ModuleText;
        Folder.Write("Module.dfm", text);
        THostRun run = RunHost(c.Args, c.Script);
        EXPECT_EQ(run.ExitCode, 2) << c.Name << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.Expected), std::string::npos) << c.Name << ": " << run.Err;
        // A usage error is exempt from the rule of one line, but not from the others: its exit
        // code, its message and the untouched module are still checked.
        if (std::string(c.Name) != "a usage error") {
            EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << c.Name << ": " << run.Err;
        }
        EXPECT_EQ(Folder.Read("Module.dfm"), text) << c.Name << ": the module is untouched";
    }
}

// A folder stands at the path the result should go to, so the save fails even when the tests run
// as root, which a missing write permission would not ensure. The script itself is valid and gets
// as far as OK, so the failure comes from the saving and not from the dialog.
TEST_F(HostTest, AFailedSaveLeavesTheOriginalWhole) {
    std::filesystem::create_directory(Folder.File("Target.dfm"));
    THostRun run = Edit("type IPathField Path\nclick OK\n", {"--output", Folder.File("Target.dfm")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("Target.dfm"), std::string::npos) << run.Err;
    EXPECT_EQ(Folder.Read("Module.dfm"), ModuleText);
    int files = 0;
    // Only regular files directly in the folder are counted: storage.db and Module.dfm make 2, and
    // Target.dfm is left out because it is a folder. A test file added to the set-up changes this
    // number.
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

// Only a command that shows a window maps the toolkit: the others start without it, display or
// not. The dynamic loader's own log of the files it maps says which were; the window command
// that finds no display shows that the log would name them.
TEST_F(HostTest, OnlyACommandWithAWindowLoadsTheToolkit) {
    // Counts lines of the loader's log and not distinct libraries, as one library can be named on
    // several lines. The result is therefore good only for telling none from some, which is how
    // both uses below treat it.
    const auto toolkitFiles = [](const std::string& log) {
        int files = 0;
        for (const std::string& line : Lines(log))
            if (line.find("file=") != std::string::npos &&
                (line.find("libQt6") != std::string::npos || line.find("breltdesignerwindows") != std::string::npos))
                ++files;
        return files;
    };
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Input;
    } windowless[] = {
        {"check", {"check", Module()}, ""},
        {"inspect", {"--json", "inspect", Module()}, ""},
        {"a scripted edit", {"edit", Module(), "Storage.FieldMapping", "--script", "-"}, "click Cancel\n"},
        {"convert", {"convert", Module(), "--to", "binary", "--output", Folder.File("Module.bin")}, ""},
        {"packages", {"packages"}, ""},
        {"help", {"--help"}, ""},
    };
    for (const TCase& c : windowless) {
        // LD_DEBUG=files makes the dynamic loader write its log to standard error, mixed with the
        // program's own messages, so standard error cannot be compared as a whole here. DISPLAY is
        // set so that a command which would use a display if it found one is not held back by its
        // absence.
        const THostRun run = RunHost(c.Args, c.Input, {"LD_DEBUG=files", "DISPLAY=:99"});
        // The exit code alone does not tell whether the command ran, since the check rightly ends
        // with 1 on this module. A run counts as failed only if it also printed nothing. Without
        // this, a program that ended at once would load no toolkit and pass. The log is long, so a
        // failure shows just its first 2000 characters.
        EXPECT_FALSE(run.Out.empty() && run.ExitCode != 0) << c.Name << ": " << run.Err.substr(0, 2000);
        EXPECT_EQ(toolkitFiles(run.Err), 0) << c.Name;
    }
    // The bare names remove these variables from the run's environment, so that neither X11 nor
    // Wayland nor a chosen Qt platform can give the command a display on the machine that runs the
    // tests.
    const THostRun open =
        RunHost({"open", Module()}, "", {"LD_DEBUG=files", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(open.ExitCode, 2);
    EXPECT_NE(open.Err.find("there is no display"), std::string::npos) << open.Err.substr(0, 2000);
    EXPECT_GT(toolkitFiles(open.Err), 0) << "the window command maps the toolkit to ask it for a display";
}

// libpq is mapped only for a PostgreSQL session, which only --connect starts: the same module
// inspected without it maps none.
TEST_F(HostTest, OnlyAPostgreSQLSessionLoadsLibpq) {
    // The server is a path in the test's own folder where nothing is created, so the session
    // cannot be opened and the test needs no PostgreSQL server. The attempt is enough to load the
    // library.
    Folder.Write("Pg.dfm", "object Module: TDataModule\n"
                           "  object Conn: TFDConnection\n"
                           "    Params.Strings = (\n"
                           "      'Database=shop'\n"
                           "      'Server=" +
                               Folder.File("no-server") +
                               "'\n"
                               "      'DriverID=PG')\n"
                               "  end\n"
                               "  object Items: TFDQuery\n"
                               "    Connection = Conn\n"
                               "    SQL.Strings = (\n"
                               "      'select * from items')\n"
                               "  end\n"
                               "end\n");
    const auto libpqFiles = [](const std::string& log) {
        int files = 0;
        for (const std::string& line : Lines(log))
            files += line.find("file=") != std::string::npos && line.find("libpq") != std::string::npos ? 1 : 0;
        return files;
    };
    const THostRun offline = RunHost({"inspect", Folder.File("Pg.dfm")}, "", {"LD_DEBUG=files"});
    EXPECT_EQ(offline.ExitCode, 0) << offline.Err.substr(0, 2000);
    EXPECT_NE(offline.Out.find("only with --connect"), std::string::npos) << offline.Out;
    EXPECT_EQ(libpqFiles(offline.Err), 0);
    const THostRun online = RunHost({"--connect", "inspect", Folder.File("Pg.dfm")}, "", {"LD_DEBUG=files"});
    // A connection that fails does not fail the command: inspect still ends with 0 and reports the
    // cause in its ordinary output. Checking that text also proves that a session was tried, so
    // the library count below is not a matter of chance.
    EXPECT_EQ(online.ExitCode, 0) << online.Err.substr(0, 2000);
    EXPECT_NE(online.Out.find("cannot connect to PostgreSQL"), std::string::npos) << online.Out;
    EXPECT_GT(libpqFiles(online.Err), 0) << "the session loads libpq";
}
