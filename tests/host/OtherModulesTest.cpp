// Modules that refer to each other's components (DataSource = DmMain.ItemSource), opened
// together: given with --module, or found in the folder by their root's name. The mapping
// dialog offers the other module's data sources by that module's name and saves the one chosen
// so; a reference that no module resolves is reported and leaves its side without a dataset.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {

using json = nlohmann::json;

// The shared module: a dataset and its source, and a source on a dataset of the edited module.
const char* const DmMainText = "object DmMain: TDmMain\n"
                               "  OnCreate = DataModuleCreate\n"
                               "  object Items: TClientDataSet\n"
                               "    FieldDefs = <\n"
                               "      item\n"
                               "        Name = 'Path'\n"
                               "        DataType = ftWideString\n"
                               "        Size = 255\n"
                               "      end>\n"
                               "  end\n"
                               "  object ItemSource: TDataSource\n"
                               "    DataSet = Items\n"
                               "  end\n"
                               "  object LocalBack: TDataSource\n"
                               "    DataSet = DmOrders.Local\n"
                               "  end\n"
                               "end\n";

std::string DmOrdersText(const std::string& itemSource) {
    return "object DmOrders: TDmOrders\n"
           "  object Local: TClientDataSet\n"
           "  end\n"
           "  object LocalSource: TDataSource\n"
           "    DataSet = Local\n"
           "  end\n"
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.ItemMapping.DataSource = " +
           itemSource +
           "\n"
           "    FieldMapping.ItemMapping.PathField = 'Old'\n"
           "  end\n"
           "end\n";
}

// One way for DmMain to reach the host. The same tests run over each layout, so what they expect
// may differ only where they ask for Given.
struct TLayout {
    const char* Name;
    const char* SharedFile; // where DmMain is written, relative to the folder
    bool Binary;            // DmMain written as a binary form file
    bool Given;             // opened with --module, else found by its root's name
};

// Google Test finds this overload by the parameter's type and uses it in its messages, in place of
// a dump of the struct's bytes.
void PrintTo(const TLayout& l, std::ostream* out) { *out << l.Name; }

class OtherModules : public ::testing::TestWithParam<TLayout> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Folder.Path() / "app");
        std::filesystem::create_directories(Folder.Path() / "shared");
        const TLayout& l = GetParam();
        Folder.Write("app/DmOrders.dfm", DmOrdersText("DmMain.ItemSource"));
        // The binary layout is made by the host's own convert command from the same text, so both
        // forms describe the same components. The text is first written outside app, under a name
        // that does not end in .dfm.
        if (l.Binary) {
            Folder.Write("text.dfm.txt", DmMainText);
            THostRun convert = RunHost(
                {"convert", Folder.File("text.dfm.txt"), "--to", "binary", "--output", Folder.File(l.SharedFile)});
            // A fatal failure in SetUp keeps the test body from running, so a failed conversion is
            // reported here and not as a puzzling failure later.
            ASSERT_EQ(convert.ExitCode, 0) << convert.Err;
        } else {
            Folder.Write(l.SharedFile, DmMainText);
        }
        // Read back from the file and not taken from DmMainText, so that in the binary layout the
        // later comparison is between binary contents.
        Shared = Folder.Read(l.SharedFile);
    }
    // The host's arguments before the command: --module for a given module.
    std::vector<std::string> With(std::vector<std::string> args) const {
        // The option goes in front of everything else, the command included. For a found module
        // the arguments stay as they are, and the host has to locate DmMain by itself.
        if (GetParam().Given)
            args.insert(args.begin(), {"--module", Folder.File(GetParam().SharedFile)});
        return args;
    }

    TTempFolder Folder;
    std::string Shared;
};

TEST_P(OtherModules, OfferTheirDataSourcesQualifiedAndSaveTheChoiceInTheEditedModuleOnly) {
    const std::string edited = Folder.File("app/DmOrders.dfm");
    const std::string before = Folder.Read("app/DmOrders.dfm");
    // The dump comes first, so the first line of output describes the dialog as it opened, before
    // the script picks or types anything. The pick and the typed name are what the saved file is
    // searched for below: the category's data source and the item's path field.
    THostRun edit = RunHost(With({"edit", edited, "Storage.FieldMapping", "--script", "-"}),
                            "dump\npick DSC DmMain.ItemSource\ntype IPathField Path\nanswer Yes\nclick OK\n");
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err << edit.Out;
    const json controls = json::parse(Lines(edit.Out).at(0))["controls"];
    // The order is part of what is checked, as JSON arrays compare element by element. LocalBack
    // is offered although its dataset belongs to the edited module.
    EXPECT_EQ(controls["DSI"]["items"], json::array({"LocalSource", "DmMain.ItemSource", "DmMain.LocalBack"}))
        << "the module's own first, then DmMain's by its module's name";
    EXPECT_EQ(controls["DSI"]["text"], "DmMain.ItemSource");
    EXPECT_EQ(controls["IPathField"]["items"], json::array({"Path"})) << "the fields of DmMain's dataset";
    EXPECT_EQ(controls["IPathField"]["color"], "clRed") << "Old is no field of it";

    const std::string after = Folder.Read("app/DmOrders.dfm");
    EXPECT_NE(after.find("    FieldMapping.CategoryMapping.DataSource = DmMain.ItemSource\n"), std::string::npos)
        << after;
    EXPECT_NE(after.find("    FieldMapping.ItemMapping.PathField = 'Path'\n"), std::string::npos) << after;
    // Looks at the lines of the saved text that the old text lacks. The changed PathField, for
    // example, is such a line and passes because it begins with four spaces and "FieldMapping."; a
    // rewritten line of Local or LocalSource would fail.
    const std::vector<std::string> beforeLines = Lines(before);
    for (const std::string& line : Lines(after)) {
        if (std::find(beforeLines.begin(), beforeLines.end(), line) == beforeLines.end()) {
            EXPECT_EQ(line.rfind("    FieldMapping.", 0), 0u) << "a line outside the mapping changed: " << line;
        }
    }
    EXPECT_EQ(Folder.Read(GetParam().SharedFile), Shared) << "the other module is never written";

    // Opened again, the saved reference resolves: the category side has DmMain's dataset.
    THostRun check = RunHost(With({"--json", "check", edited}));
    // Exit code 1 means that the check still finds problems, which is expected here. What matters
    // is that neither side is reported as lacking a dataset.
    ASSERT_EQ(check.ExitCode, 1) << check.Err;
    const json result = json::parse(check.Out);
    for (const json& problem : result["results"][0]["problems"]) {
        EXPECT_NE(problem["text"], "Category DataSet is not allocated");
        EXPECT_NE(problem["text"], "Item DataSet is not allocated");
    }
}

TEST_P(OtherModules, ResolveEachOthersReferencesAndSayWhyEachWasOpened) {
    const std::string edited = Folder.File("app/DmOrders.dfm");
    // The edited module given again, and DmMain twice, open once each.
    std::vector<std::string> args = With({"--json", "inspect", edited});
    // With has already put DmMain in front, so a given layout now passes the edited module once
    // and DmMain twice. The single entry expected below shows that the repeats are merged and that
    // the module being inspected is not listed among the others.
    if (GetParam().Given)
        args.insert(args.begin(), {"--module", edited, "--module", Folder.File(GetParam().SharedFile)});
    THostRun inspect = RunHost(args);
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    const json result = json::parse(inspect.Out);
    ASSERT_EQ(result["otherModules"].size(), 1u) << result["otherModules"];
    const json& other = result["otherModules"][0];
    EXPECT_EQ(other["root"], "DmMain");
    // A found module is explained by the reference that led to it and the file holding that
    // reference; a given one by the option, even though the same reference names it.
    EXPECT_EQ(other["why"], GetParam().Given ? "given with --module" : "named by DmMain.ItemSource in DmOrders.dfm");
    EXPECT_EQ(result["unresolved"], json::array());

    // From the other side: DmMain's LocalBack names the edited module's dataset, which is
    // opened beside it, and DmOrders' own reference back to DmMain finds the module loading.
    const std::string shared = Folder.File(GetParam().SharedFile);
    // The roles are swapped: DmMain is now the module inspected. In the given layout it lies in
    // shared, away from DmOrders, so the option has to name the edited module; in the other two
    // both files are in app and the search can find it.
    std::vector<std::string> back = {"--json", "inspect", shared};
    if (GetParam().Given)
        back.insert(back.begin(), {"--module", edited});
    THostRun fromShared = RunHost(back);
    ASSERT_EQ(fromShared.ExitCode, 0) << fromShared.Err;
    const json sharedResult = json::parse(fromShared.Out);
    // The two modules refer to each other, so an empty list means that the references were
    // resolved in both directions although neither module can be complete before the other.
    EXPECT_EQ(sharedResult["unresolved"], json::array());
    ASSERT_EQ(sharedResult["otherModules"].size(), 1u) << sharedResult["otherModules"];
    EXPECT_EQ(sharedResult["otherModules"][0]["root"], "DmOrders");
}

// In the found layouts the file is called SharedData.dfm, so its name gives no hint of DmMain and
// the match has to come from the root object inside. The binary layout asks the same of a file
// whose root cannot be read as a line of text.
const TLayout Layouts[] = {
    {"GivenWithModuleFromAnotherFolder", "shared/DmMain.dfm", false, true},
    {"FoundInTheFolderByTheRootOnItsFirstLine", "app/SharedData.dfm", false, false},
    {"FoundInTheFolderAsABinaryFormFile", "app/SharedData.dfm", true, false},
};

// The generator makes the layout's name part of the test's name, so the names have to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, OtherModules, ::testing::ValuesIn(Layouts),
                         [](const ::testing::TestParamInfo<TLayout>& info) { return std::string(info.param.Name); });

// A query of one module on a connection of another: its fields come from the database that
// connection names, relative to the connection's own module.
TEST(OtherModuleConnection, GivesTheQueryTheFieldsOfItsDatabase) {
    // The first case keeps the connection's module in a folder of its own, the second puts it
    // beside the query's module. Each pass of the loop has a fresh temporary folder, so no
    // database is left over from the case before.
    const struct {
        const char* SharedFolder;
        bool Given;
        const char* Why;
    } cases[] = {{"shared", true, "given with --module"},
                 {"app", false, "named by DmMain.FDConnection1 in DmOrders.dfm"}};
    for (const auto& c : cases) {
        TTempFolder folder;
        std::filesystem::create_directories(folder.Path() / "app");
        std::filesystem::create_directories(folder.Path() / c.SharedFolder);
        const std::string shared = std::string(c.SharedFolder) + "/DmMain.dfm";
        folder.Write(shared, "object DmMain: TDmMain\n  object FDConnection1: TFDConnection\n    Params.Strings = (\n"
                             "      'Database=shop.db'\n      'DriverID=SQLite')\n  end\nend\n");
        // The database is created next to the connection's module. In the first case app holds no
        // shop.db, so a host that took the relative path from the query's module would not find
        // the table.
        CreateDatabase(folder.File(std::string(c.SharedFolder) + "/shop.db"),
                       "create table items (id integer primary key, path varchar(255));");
        folder.Write("app/DmOrders.dfm", "object DmOrders: TDmOrders\n  object qryItems: TFDQuery\n"
                                         "    Connection = DmMain.FDConnection1\n    SQL.Strings = (\n"
                                         "      'select id, path from items')\n  end\nend\n");
        std::vector<std::string> args{"--json", "inspect", folder.File("app/DmOrders.dfm")};
        if (c.Given)
            args.insert(args.begin(), {"--module", folder.File(shared)});
        THostRun inspect = RunHost(args);
        ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
        const json result = json::parse(inspect.Out);
        ASSERT_EQ(result["otherModules"].size(), 1u) << c.Why;
        EXPECT_EQ(result["otherModules"][0]["why"], c.Why);
        const json& query = result["components"][0];
        // Checked beside the fields themselves, so that the list is known to come from the
        // database and not from some other source.
        EXPECT_EQ(query["fieldsFrom"], "the database") << c.Why << ": " << query;
        // The fields follow the order of the select list. The integer column has size 0, while
        // varchar(255) carries its length over as 255.
        EXPECT_EQ(query["fields"], (json::array({{{"name", "id"}, {"type", "ftInteger"}, {"size", 0}},
                                                 {{"name", "path"}, {"type", "ftString"}, {"size", 255}}})))
            << c.Why;
    }
}

// A way for DmMain.ItemSource to stay unresolved. Opened and Failure tell apart cases whose
// unresolved entry is the same; they are not looked at when InspectExit is 2, since the test ends
// before them.
struct TUnresolvedCase {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Files; // beside app/DmOrders.dfm
    std::vector<std::string> Before;                        // options before the command
    int InspectExit;
    bool Opened;         // a module of that root's name was opened (or tried)
    // Null means that no failure text is looked for.
    const char* Failure; // what otherModules says of the module that did not open, if any
};

void PrintTo(const TUnresolvedCase& c, std::ostream* out) { *out << c.Name; }

class UnresolvedModule : public ::testing::TestWithParam<TUnresolvedCase> {};

TEST_P(UnresolvedModule, IsReportedAndItsSideHasNoDataSet) {
    const TUnresolvedCase& c = GetParam();
    TTempFolder folder;
    folder.Write("DmOrders.dfm", DmOrdersText("DmMain.ItemSource"));
    for (const auto& [name, text] : c.Files)
        folder.Write(name, text);
    std::vector<std::string> args = c.Before;
    // File names are made into full paths here because the temporary folder is not known when the
    // table of cases is built. An option such as --module contains no ".dfm" and stays as it is.
    for (std::string& a : args)
        if (a.find(".dfm") != std::string::npos)
            a = folder.File(a);
    // A copy, as the same options are needed again for the check command further down.
    std::vector<std::string> inspectArgs = args;
    inspectArgs.insert(inspectArgs.end(), {"--json", "inspect", folder.File("DmOrders.dfm")});
    THostRun inspect = RunHost(inspectArgs);
    ASSERT_EQ(inspect.ExitCode, c.InspectExit) << inspect.Err << inspect.Out;
    // With exit code 2 the test looks at the error text and stops, without parsing any output as
    // JSON. The module's second line, with its doubled equals sign, is the place the message has
    // to name.
    if (c.InspectExit == 2) {
        EXPECT_NE(inspect.Err.find("Broken.dfm:2:"), std::string::npos) << "names the file and line: " << inspect.Err;
        return;
    }
    const json result = json::parse(inspect.Out);
    // The whole array is compared, so this one reference must be the only one reported. The entry
    // is the same whether the module is absent, lacks the component or does not open.
    EXPECT_EQ(result["unresolved"], (json::array({{{"component", "Storage"},
                                                   {"property", "FieldMapping.ItemMapping.DataSource"},
                                                   {"reference", "DmMain.ItemSource"},
                                                   {"line", 8}}})));
    ASSERT_EQ(result["otherModules"].size(), c.Opened ? 1u : 0u) << result["otherModules"];
    if (c.Failure != nullptr) {
        // The empty default turns a missing failure entry into a failed expectation that prints
        // the modules, where reading the key directly would not.
        EXPECT_NE(result["otherModules"][0].value("failure", "").find(c.Failure), std::string::npos)
            << result["otherModules"];
    }
    std::vector<std::string> checkArgs = args;
    checkArgs.insert(checkArgs.end(), {"--json", "check", folder.File("DmOrders.dfm")});
    THostRun check = RunHost(checkArgs);
    ASSERT_EQ(check.ExitCode, 1) << check.Err;
    const json problems = json::parse(check.Out)["results"][0]["problems"];
    // Other problems may be reported as well, so the list is searched for this one and not
    // compared whole.
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const json& p) {
        return p["text"] == "Item DataSet is not allocated";
    })) << problems;
}

// The first case has a module with another root, so nothing is opened. In the second the root
// matches but ItemSource is not in it. The last two share one broken text: its first line still
// names DmMain, so when found by search it is listed with its failure and inspect goes on, while
// the same file given with --module ends the command.
const TUnresolvedCase UnresolvedCases[] = {
    {"NoModuleOfThatName", {{"Other.dfm", "object DmOther: TDmOther\nend\n"}}, {}, 0, false, nullptr},
    {"ItsModuleLacksTheComponent", {{"DmMain.dfm", "object DmMain: TDmMain\nend\n"}}, {}, 0, true, nullptr},
    {"ItsModuleDoesNotOpen",
     {{"Broken.dfm", "object DmMain: TDmMain\n  Height = = 1\nend\n"}},
     {},
     0,
     true,
     "Broken.dfm:2:"},
    {"AGivenModuleThatDoesNotOpenEndsTheCommand",
     {{"Broken.dfm", "object DmMain: TDmMain\n  Height = = 1\nend\n"}},
     {"--module", "Broken.dfm"},
     2,
     true,
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnresolvedModule, ::testing::ValuesIn(UnresolvedCases),
                         [](const ::testing::TestParamInfo<TUnresolvedCase>& info) {
                             // The case's name becomes the end of the test's name, so a failure
                             // can be traced to its row in the table.
                             return std::string(info.param.Name);
                         });

} // namespace
