// The designer window and the commands see the same datasets: the window's problems panel lists
// what check prints, line for line (errors, the notes of sides without fields, the warnings of
// persistent fields; not the dialog's suggestions), and its datasets hold the fields that inspect lists and that edit's
// dialog offers, on the README's example and on a module of each database the host reads.
#include "host/commands/HostPackages.h"
#include "host/window/DesignerWindow.h"
#include "platform/db/DataSet.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/QtTestSupport.h"

#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace {

const char* const PgConnection =
    "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop'\n"
    "      'User_Name=shop'\n      'Password=%P'\n      'Server=%F'\n      'DriverID=PG')\n"
    "    LoginPrompt = False\n  end\n";
const char* const MyConnection = "  object Conn: TFDConnection\n    Params.Strings = (\n      'DriverID=MySQL'\n"
                                 "      'Server=%S'\n      'Database=shop'\n      'User_Name=shop'\n"
                                 "      'Password=%P'\n      'CharacterSet=utf8mb4')\n    LoginPrompt = False\n  end\n";
const char* const FbConnection = "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop'\n"
                                 "      'User_Name=SHOP'\n      'Password=%P'\n      'Server=127.0.0.1'\n"
                                 "      'Port=%N'\n      'CharacterSet=UTF8'\n      'DriverID=FB')\n  end\n";
// The columns under the roles' names, as each database names an alias.
const char* const LowerCaseCategories = "      'SELECT id, data, list_type AS ListType, service,'\n"
                                        "      '  sync_token AS SyncToken, username FROM categories'";
const char* const LowerCaseItems =
    "      'SELECT i.id, i.category_id AS CategoryID, i.data, i.content_type AS ContentType,'\n"
    "      '  i.item_state AS ItemState, i.etag, i.path, i.modified AS ModifiedDate,'\n"
    "      '  i.created AS CreationDate'\n"
    "      'FROM items i WHERE i.category_id = :CategoryID'";
const char* const QuotedCategories = "      'SELECT id AS \"ID\", data AS \"Data\", list_type AS \"ListType\",'\n"
                                     "      '  service AS \"ServiceName\", sync_token AS \"SyncToken\",'\n"
                                     "      '  username AS \"UserName\" FROM categories'";
const char* const QuotedItems = "      'SELECT i.id AS \"ID\", i.category_id AS \"CategoryID\", i.data AS \"Data\",'\n"
                                "      '  i.content_type AS \"ContentType\", i.item_state AS \"ItemState\",'\n"
                                "      '  i.etag AS \"ETag\", i.path AS \"Path\", i.modified AS \"ModifiedDate\",'\n"
                                "      '  i.created AS \"CreationDate\"'\n"
                                "      'FROM items i WHERE i.category_id = :CategoryID'";

// The README's example module, with from replaced by to.
std::string Example(const std::string& from, const std::string& to) {
    std::ifstream file(std::string(BRELT_EXAMPLE_DIR) + "/ShopData.dfm", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!from.empty())
        text.replace(text.find(from), from.size(), to);
    return text;
}

struct TAgreeCase {
    const char* Name;
    std::function<std::string()> Module; // run when the test runs, after the servers started
    bool Connect;
};

void PrintTo(const TAgreeCase& c, std::ostream* out) { *out << c.Name; }

const TAgreeCase AgreeCases[] = {
    {"Example", [] { return Example("", ""); }, false},
    // A persistent field that the items' result lacks, and a query of the categories that does not
    // prepare: errors, a note and the field's error.
    {"ExampleChangedSchema",
     [] {
         return Example("        ParamType = ptInput\n      end>\n",
                        "        ParamType = ptInput\n      end>\n    object qryItemsSyncToken: TStringField\n"
                        "      FieldName = 'sync_token'\n    end\n");
     },
     false},
    {"ExampleQueryThatDoesNotPrepare", [] { return Example("'from categories')", "'from categoriez')"); }, false},
    // A value that is not of its property's type, which the environment would not open the module
    // with: an error before the mappings'.
    {"ExampleWithAValueNotOfItsType",
     [] { return Example("    DataSet = qryCategories\n", "    DataSet = qryCategories\n    AutoEdit = Maybe\n"); },
     false},
    {"PostgreSQL",
     [] {
         return WithClass(
             ShopModule(FilledFromCluster(PgConnection), "Connection", LowerCaseCategories, LowerCaseItems),
             "TFDQuery");
     },
     true},
    {"PostgreSQLWithoutConnect",
     [] {
         return WithClass(
             ShopModule(FilledFromCluster(PgConnection), "Connection", LowerCaseCategories, LowerCaseItems),
             "TFDQuery");
     },
     false},
    {"MariaDB",
     [] {
         return WithClass(
             ShopModule(FilledFromMyServer(MyConnection), "Connection", LowerCaseCategories, LowerCaseItems),
             "TFDQuery");
     },
     true},
    {"Firebird",
     [] {
         return WithClass(ShopModule(FilledFromFbServer(FbConnection), "Connection", QuotedCategories, QuotedItems),
                          "TFDQuery");
     },
     true},
};

// A line of check's, or a row of the panel made into one: FILE:LINE:COLUMN: severity: text.
const std::regex CheckLine(R"(^(.*):(\d+):(\d+): (error|note|warning): (.*)$)");
const std::regex PanelPlace(R"(^(.*):(\d+):(\d+)$)");

class ProblemsAgreeTest : public ::testing::TestWithParam<TAgreeCase> {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/storage.db", Folder.File("storage.db"));
        InitPlatform();
        Packages = std::make_unique<THostPackages>();
        Packages->Load(std::filesystem::path(BRELT_DESIGNER_PATH).parent_path() / "VexaBreltPkgDED2011.bpl");
    }
    void TearDown() override {
        Window.reset();
        Packages.reset();
        DonePlatform();
        ExpectNoPendingError();
    }

    TTempFolder Folder;
    std::unique_ptr<THostPackages> Packages;
    std::unique_ptr<TDesignerWindow> Window;
};

std::vector<std::string> FieldNames(const TDataSet& dataSet) {
    std::vector<std::string> names;
    for (const TFieldDescription& f : dataSet.FieldDescriptions())
        names.push_back(f.Name);
    return names;
}

} // namespace

TEST_P(ProblemsAgreeTest, TheWindowListsWhatCheckPrintsAndHoldsTheFieldsInspectLists) {
    const TAgreeCase& c = GetParam();
    Folder.Write("DmShop.dfm", c.Module());
    const std::string module = Folder.File("DmShop.dfm");
    std::vector<std::string> options;
    if (c.Connect)
        options.push_back("--connect");

    std::vector<std::string> args = options;
    args.insert(args.end(), {"check", module});
    const THostRun check = RunHost(args, "", {"LSAN_OPTIONS=use_tls=0"});
    std::vector<std::string> printed;
    for (const std::string& line : Lines(check.Out)) {
        std::smatch m;
        // The dialog's suggestions are check's hints; the panel lists the problems.
        if (std::regex_match(line, m, CheckLine) && !m[5].str().starts_with("the dialog suggests"))
            printed.push_back(std::filesystem::path(m[1].str()).filename().string() + ":" + m[2].str() + ":" +
                              m[3].str() + ": " + m[4].str() + ": " + m[5].str());
    }
    ASSERT_FALSE(printed.empty()) << "each case has something to say: " << check.Out << check.Err;

    TLiveSettings live;
    live.Connect = c.Connect;
    Window = std::make_unique<TDesignerWindow>(*Packages);
    Window->SetLiveSettings(live);
    Window->Load(module);
    std::vector<std::string> shown;
    const QAbstractItemModel& model = *Window->Problems()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const std::string place = model.index(row, 0).data().toString().toStdString();
        std::string text = model.index(row, 2).data().toString().toStdString();
        std::string severity = "error";
        for (const char* said : {"note", "warning"})
            if (text.starts_with(std::string(said) + ": ")) {
                severity = said;
                text.erase(0, severity.size() + 2);
            }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(place, m, PanelPlace)) << place;
        shown.push_back(m[1].str() + ":" + m[2].str() + ":" + m[3].str() + ": " + severity + ": " + text);
    }
    EXPECT_EQ(shown, printed);

    // The fields that the window's dialog lists are those inspect lists and edit's dialog offers.
    args = options;
    args.insert(args.end(), {"--json", "inspect", module});
    const THostRun inspect = RunHost(args, "", {"LSAN_OPTIONS=use_tls=0"});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    const json report = json::parse(inspect.Out);
    const TDialogStates dialog = DialogStates(options, module, {"LSAN_OPTIONS=use_tls=0"});
    const TModuleDocument& document = Window->Session()->Document();
    for (const char* name : {"qryCategories", "qryItems"}) {
        std::vector<std::string> listed;
        for (const json& component : report["components"])
            if (component["name"] == name)
                for (const json& field : component["fields"])
                    listed.push_back(field["name"]);
        const auto* dataSet = dynamic_cast<const TDataSet*>(document.FindComponent(name));
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(FieldNames(*dataSet), listed) << name;
        EXPECT_EQ(Items(dialog.Opened, std::string(name) == "qryItems" ? "IPathField" : "CListType"), listed) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ProblemsAgreeTest, ::testing::ValuesIn(AgreeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// File > Open opens a module with the window's options, as the command line's did the first: a
// path map leads the second module's Windows path to its database.
TEST(ProblemsAgreeWindowTest, OpenOpensWithTheWindowsOptions) {
    TTempFolder folder;
    std::filesystem::create_directory(folder.File("data"));
    std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/storage.db", folder.File("data/shop.db"));
    std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/storage.db", folder.File("storage.db"));
    folder.Write("ShopData.dfm", Example("", ""));
    folder.Write("Windows.dfm", Example("'Database=storage.db'", "'Database=C:\\Data\\shop.db'"));
    InitPlatform();
    {
        THostPackages packages;
        packages.Load(std::filesystem::path(BRELT_DESIGNER_PATH).parent_path() / "VexaBreltPkgDED2011.bpl");
        TDesignerWindow window(packages);
        TLiveSettings live;
        live.PathMaps.push_back({"C:\\Data\\", "data", ""});
        window.SetLiveSettings(live);
        window.Load(folder.File("ShopData.dfm"));
        ASSERT_TRUE(window.Open(folder.File("Windows.dfm")));
        const QAbstractItemModel& model = *window.Problems()->model();
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.index(0, 2).data().toString().toStdString(),
                  "Current size for field Item Path is 100 bytes but minimum size is 255 Bytes")
            << "the categories' and items' fields are read from data/shop.db";
        const auto* items = dynamic_cast<const TDataSet*>(window.Session()->Document().FindComponent("qryItems"));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(FieldNames(*items).size(), 9u);
    }
    DonePlatform();
    ExpectNoPendingError();
}
