// check on modules whose datasets' fields come from their databases, as a CI job runs it: a
// side whose dataset's fields could not be read keeps the dialog's problems, followed by a note
// at the dataset naming why, and the exit status tells a mapping it could not check (3) from a
// wrong one (1), whatever the cause.
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// The two tables hold the columns that both sides of the mapping name, CategoryID for the foreign
// key included. Neither has a column called sync_token, so a query that selects it cannot prepare;
// the cases below rely on that.
const char* const Schema = R"(
CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), ServiceName VARCHAR(255),
                         SyncToken VARCHAR(255), UserName NVARCHAR(128));
CREATE TABLE items (ID INTEGER PRIMARY KEY, CategoryID INTEGER, Data TEXT, ContentType VARCHAR(100),
                    ItemState VARCHAR(32), ETag VARCHAR(64), Path VARCHAR(255), ModifiedDate DATETIME);
)";

const char* const SQLiteConnection = "'DriverID=SQLite' 'Database=shop.db'";
const char* const WholeItemMapping = "    FieldMapping.ItemMapping.DataField = 'Data'\n"
                                     "    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'\n"
                                     "    FieldMapping.ItemMapping.ItemStateField = 'ItemState'\n"
                                     "    FieldMapping.ItemMapping.PathField = 'Path'\n";

// The categories' query stands at line 5, the items' at line 9, the items' data field at 27.
std::string Module(const std::string& connection, const std::string& itemsSql, const std::string& itemMapping,
                   const std::string& itemSource = "    DataSet = qryItems\n",
                   const std::string& categoriesSql = "select * from categories") {
    // The connection goes between the parentheses of Params.Strings, so it must be a list of
    // quoted strings. The queries go inside quotes that are already there, so an apostrophe in one
    // would have to be doubled. Adding or removing a line here moves the positions that the
    // expected notes spell out. An empty itemSource leaves ItemSource without a dataset and moves
    // everything after it up by one line.
    return "object DmShop: TDmShop\n"
           "  object Conn: TFDConnection\n"
           "    Params.Strings = (" +
           connection +
           ")\n"
           "  end\n"
           "  object qryCategories: TFDQuery\n"
           "    Connection = Conn\n"
           "    SQL.Strings = ('" +
           categoriesSql +
           "')\n"
           "  end\n"
           "  object qryItems: TFDQuery\n"
           "    Connection = Conn\n"
           "    SQL.Strings = ('" +
           itemsSql +
           "')\n"
           "  end\n"
           "  object CategorySource: TDataSource\n"
           "    DataSet = qryCategories\n"
           "  end\n"
           "  object ItemSource: TDataSource\n" +
           itemSource +
           "  end\n"
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
           "    FieldMapping.CategoryMapping.DataField = 'Data'\n"
           "    FieldMapping.CategoryMapping.ListTypeField = 'ListType'\n"
           "    FieldMapping.CategoryMapping.ServiceField = 'ServiceName'\n"
           "    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'\n"
           "    FieldMapping.CategoryMapping.UsernameField = 'UserName'\n"
           "    FieldMapping.ItemMapping.DataSource = ItemSource\n" +
           itemMapping +
           "    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'\n"
           "  end\n"
           "end\n";
}

struct TNoteCase {
    const char* Name;
    std::string Text; // the module
    // Placed before the check command on the command line.
    std::vector<std::string> Options;
    // 0 when the mapping is right, 1 when a side that has fields is wrong or has no dataset, 3
    // when the errors are on sides whose fields could not be read.
    int Exit;
    std::vector<std::string> Notes; // the note lines, without the module's name before them
};

// GoogleTest finds this overload by the argument's type and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const TNoteCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TNoteCase> NoteCases() {
    // %F and %P: the test cluster's socket folder and password, filled in when the test runs.
    const std::string pg = "'DriverID=PG' 'Database=shop' 'User_Name=shop' 'Password=%P' 'Server=%F'";
    // Each row changes one thing in the module. In AnErrorOnASideWithFields the query prepares,
    // but Path is really ContentType, a VARCHAR(100) instead of 255, so the mapping is wrong and
    // no note is due. In BothKindsOfSides the categories' query leaves out ListType, which the
    // mapping names: that error gives 1, although the items' side alone would give 3 and still
    // gets its note. NoDataSetAtAll has no dataset a note could stand at, so it counts as a wrong
    // mapping.
    return {
        {"PostgreSQLWithoutConnect",
         Module(pg, "SELECT * FROM items", WholeItemMapping),
         {},
         3,
         {":5:3: note: qryCategories has no fields: its PostgreSQL database is read only with --connect",
          ":9:3: note: qryItems has no fields: its PostgreSQL database is read only with --connect"}},
        {"QueryThatDoesNotPrepare",
         Module(SQLiteConnection, "select ID, Data, sync_token from items", WholeItemMapping),
         {},
         3,
         {":9:3: note: qryItems has no fields: the query does not prepare: no such column: sync_token"}},
        {"DatabaseFileNotFound",
         Module("'DriverID=SQLite' 'Database=C:\\Data\\shop.db'", "select * from items", WholeItemMapping),
         {},
         3,
         {":5:3: note: qryCategories has no fields: the database file C:\\Data\\shop.db is not found",
          ":9:3: note: qryItems has no fields: the database file C:\\Data\\shop.db is not found"}},
        {"DriverNotRead",
         Module("'DriverID=MSSQL' 'Database=shop'", "select * from items", WholeItemMapping),
         {},
         3,
         {":5:3: note: qryCategories has no fields: its connection names the driver 'MSSQL', which the host does "
          "not read (it reads SQLite, PostgreSQL, Firebird, MySQL)",
          ":9:3: note: qryItems has no fields: its connection names the driver 'MSSQL', which the host does not "
          "read (it reads SQLite, PostgreSQL, Firebird, MySQL)"}},
        // The roles the dialog would have suggested from the fields are required-field errors.
        {"RequiredFieldsOnASideWithoutFields",
         Module(SQLiteConnection, "select ID, sync_token from items", ""),
         {},
         3,
         {":9:3: note: qryItems has no fields: the query does not prepare: no such column: sync_token"}},
        {"AnErrorOnASideWithFields",
         Module(SQLiteConnection, "select ID, CategoryID, Data, ContentType, ItemState, ContentType AS Path from items",
                WholeItemMapping),
         {},
         1,
         {}},
        // The first of 1 and 3 wins: the categories' side has fields and an error.
        {"BothKindsOfSides",
         Module(SQLiteConnection, "select sync_token from items", WholeItemMapping, "    DataSet = qryItems\n",
                "select ID, Data, ServiceName, SyncToken, UserName from categories"),
         {},
         1,
         {":9:3: note: qryItems has no fields: the query does not prepare: no such column: sync_token"}},
        {"NoDataSetAtAll", Module(SQLiteConnection, "select * from items", WholeItemMapping, ""), {}, 1, {}},
        {"NoError", Module(SQLiteConnection, "select * from items", WholeItemMapping), {}, 0, {}},
    };
}

class CheckNotesTest : public ::testing::TestWithParam<TNoteCase> {
protected:
    // GoogleTest builds a new fixture for each case, so no case sees another's module or database.
    TTempFolder Folder;
};

TEST_P(CheckNotesTest, NoteAtTheDataSetAndTheExitStatusTellTheCause) {
    const TNoteCase& c = GetParam();
    // The database goes beside the module because the connection names it as plain shop.db. It is
    // made for each case, also for those whose connection leads elsewhere.
    CreateDatabase(Folder.File("shop.db"), Schema);
    // The presence of %F decides whether the text is filled in at all, so a module that holds %P
    // must hold %F too, as the PostgreSQL connection does.
    Folder.Write("DmShop.dfm", c.Text.find("%F") != std::string::npos ? FilledFromCluster(c.Text) : c.Text);
    std::vector<std::string> args = c.Options;
    args.insert(args.end(), {"check", Folder.File("DmShop.dfm")});
    const THostRun run = RunHost(args);
    EXPECT_EQ(run.ExitCode, c.Exit) << run.Out << run.Err;
    std::vector<std::string> notes;
    // The dialog's own suggestions are notes as well and are left out, so what remains are the
    // causes. Cutting off the module's path turns "<folder>/DmShop.dfm:9:3: note: ..." into ":9:3:
    // note: ...", which makes the expected text independent of the temporary folder.
    for (const std::string& line : Lines(run.Out))
        if (line.find(": note: ") != std::string::npos && line.find("the dialog suggests") == std::string::npos)
            notes.push_back(line.substr(Folder.File("DmShop.dfm").size()));
    EXPECT_EQ(notes, c.Notes) << run.Out;

    // JSON gives each problem on a side without fields its dataset's cause; the status is the same.
    args.insert(args.begin(), "--json");
    const THostRun asJson = RunHost(args);
    EXPECT_EQ(asJson.ExitCode, c.Exit) << asJson.Err;
    std::vector<std::string> causes;
    const json report = json::parse(asJson.Out);
    // The report is const, so operator[] adds nothing and requires the key to exist; noFields is
    // optional and is therefore asked for with contains first.
    for (const json& problem : report["results"][0]["problems"])
        if (problem.contains("noFields")) {
            const json& cause = problem["noFields"];
            // Rebuilds the text output's note from the parts in the JSON, so that one expected
            // list serves both forms.
            const std::string text =
                ":" + std::to_string(cause["line"].get<int>()) + ":" + std::to_string(cause["column"].get<int>()) +
                ": note: " + cause["dataSet"].get<std::string>() + " has no fields: " + cause["why"].get<std::string>();
            // In JSON each problem of a side repeats the cause, where the text shows it once.
            // Repeats are dropped and the order of first appearance is kept, which a set would
            // lose, because the comparison below depends on the order.
            if (std::find(causes.begin(), causes.end(), text) == causes.end())
                causes.push_back(text);
            EXPECT_EQ(cause["file"], Folder.File("DmShop.dfm"));
        }
    EXPECT_EQ(causes, c.Notes);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Causes, CheckNotesTest, ::testing::ValuesIn(NoteCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The note follows the first problem of its side, once, whichever problem that is.
TEST(CheckNotesTest, TheNoteFollowsTheFirstProblemOfItsSide) {
    // TEST derives from the plain testing::Test and not from the fixture of the same name, so
    // Folder does not exist here and the test makes its own.
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), Schema);
    folder.Write("DmShop.dfm", Module(SQLiteConnection, "select sync_token from items", WholeItemMapping));
    const THostRun run = RunHost({"check", folder.File("DmShop.dfm")});
    const std::vector<std::string> lines = Lines(run.Out);
    // Stops the test here if the output is too short, since the lines are read by index below.
    ASSERT_GE(lines.size(), 3u) << run.Out;
    EXPECT_EQ(lines[0], "Storage.FieldMapping: 5 problem(s)");
    EXPECT_EQ(lines[1], folder.File("DmShop.dfm") + ":27:5: error: Field Item Data not found in DataSet qryItems ");
    EXPECT_EQ(lines[2],
              folder.File("DmShop.dfm") +
                  ":9:3: note: qryItems has no fields: the query does not prepare: no such column: sync_token");
    // The four problems that follow must not bring the note again.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find(": note: qryItems") != std::string::npos; }),
              1);
}

} // namespace
