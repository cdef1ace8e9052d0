// brelt-designer on modules whose queries get their fields from a real database, written as a
// FireDAC, an SQLdb and a Zeos application writes them, run as a user runs it: the mapping
// dialog lists the query's columns, suggests from them and validates their types and sizes.
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// Two columns are declared to fail the dialog's checks: items.Path has room for 100 characters
// where the item path's role asks for 255, and CreationDate is a DATE where its role wants a date
// with a time. Changing either type changes the error text that SQLiteQueriesFillTheDialog
// compares whole. The column order matters too, as the queries select with a star and the expected
// lists follow it.
const char* const ShopSchema = R"(
CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), ServiceName VARCHAR(255),
                         SyncToken VARCHAR(255), UserName NVARCHAR(128));
CREATE TABLE items (ID INTEGER PRIMARY KEY, CategoryID INTEGER, Data TEXT, ContentType VARCHAR(100),
                    ItemState VARCHAR(32), ETag VARCHAR(64), Path VARCHAR(100), ModifiedDate DATETIME,
                    CreationDate DATE);
INSERT INTO categories (Data, ListType) VALUES ('{}', 'contacts');
)";

// One row of the parameterized suite: how an application of one data access library writes its
// query class, its connection and the link between them. ShopModule puts the connection text into
// the form as it stands, so a text has to be a whole component, indented by two spaces and closed
// by its own end line.
struct TLibrary {
    const char* Name;
    // WithClass puts this in place of TShopQuery, the class name ShopModule writes for both
    // queries.
    const char* QueryClass;
    // Names shop.db without a folder; the tests create that database beside the module that names
    // it.
    const char* SQLiteConnection;
    const char* PgConnection; // %F the socket's folder, %P the password
    // The property through which a query refers to Conn, for example Database for SQLdb and
    // SQLConnection for dbExpress.
    const char* ConnectionProperty;
};

// GoogleTest finds this by argument type and calls it to print a parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const TLibrary& l, std::ostream* out) { *out << l.Name; }

// The connection component is called Conn in both texts of each row, because ShopModule links its
// queries to that name. The PostgreSQL texts still hold their marks and have to go through
// FilledFromCluster before they are written to a module.
const TLibrary Libraries[] = {
    {"FireDac", "TFDQuery",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop.db'\n      "
     "'LockingMode=Normal'\n"
     "      'DriverID=SQLite')\n    LoginPrompt = False\n    Left = 40\n    Top = 16\n  end\n",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop'\n      'User_Name=shop'\n"
     "      'Password=%P'\n      'Server=%F'\n      'DriverID=PG')\n    LoginPrompt = False\n  end\n",
     "Connection"},
    {"SQLdb", "TSQLQuery",
     "  object Conn: TSQLite3Connection\n    Connected = False\n    LoginPrompt = False\n"
     "    DatabaseName = 'shop.db'\n    KeepConnection = False\n    Left = 40\n    Top = 16\n  end\n",
     "  object Conn: TPQConnection\n    Connected = False\n    LoginPrompt = False\n    DatabaseName = "
     "'shop'\n"
     "    KeepConnection = False\n    Password = '%P'\n    UserName = 'shop'\n    HostName = '%F'\n  end\n",
     "Database"},
    {"Zeos", "TZQuery",
     "  object Conn: TZConnection\n    ControlsCodePage = cCP_UTF8\n    Protocol = 'sqlite-3'\n"
     "    Database = 'shop.db'\n    Left = 40\n    Top = 16\n  end\n",
     "  object Conn: TZConnection\n    ControlsCodePage = cCP_UTF8\n    Protocol = 'postgresql-9'\n"
     "    HostName = '%F'\n    Port = 5432\n    Database = 'shop'\n    User = 'shop'\n    Password = '%P'\n  "
     "end\n",
     "Connection"},
    {"DbExpress", "TSQLQuery",
     "  object Conn: TSQLConnection\n    DriverName = 'Sqlite'\n    LoginPrompt = False\n    Params.Strings = (\n"
     "      'DriverName=Sqlite'\n      'Database=shop.db')\n    Left = 40\n    Top = 16\n  end\n",
     "  object Conn: TSQLConnection\n    DriverName = 'PostgreSQL'\n    LoginPrompt = False\n    Params.Strings = (\n"
     "      'HostName=%F'\n      'Database=shop'\n      'User_Name=shop'\n      'Password=%P')\n  end\n",
     "SQLConnection"},
};

class HostLiveLibraryTest : public ::testing::TestWithParam<TLibrary> {
protected:
    // GoogleTest builds a new fixture object for each test and each parameter, so no run sees the
    // module or database of another.
    TTempFolder Folder;
};

// SQLite needs no option to be read: the dialog is opened without --connect and still lists the
// columns. The items query has a parameter, :CategoryID, to which the module gives no value, so
// its fields have to be found without one.
TEST_P(HostLiveLibraryTest, SQLiteQueriesFillTheDialog) {
    const TLibrary& library = GetParam();
    CreateDatabase(Folder.File("shop.db"), ShopSchema);
    // The bytes of the file are kept from before the host runs, so that the last check catches a
    // change to the schema or the rows alike.
    const std::string before = Folder.Read("shop.db");
    Folder.Write(
        "DmShop.dfm",
        WithClass(ShopModule(library.SQLiteConnection, library.ConnectionProperty, "      'select * from categories'",
                             "      'select i.*'\n      'from items i'\n      'where i.CategoryID = :CategoryID'"),
                  library.QueryClass));
    const TDialogStates states = DialogStates({}, Folder.File("DmShop.dfm"));
    const json& state = states.Opened;
    // A dump that did not arrive leaves its state null, and looking up a key in a null json
    // throws. Stopping here reports that as a failed check.
    ASSERT_TRUE(state.is_object() && states.Validated.is_object());
    // A star gives the columns in the order of the CREATE TABLE, and the comparison holds the
    // dialog to that order as well as to the names.
    EXPECT_EQ(Items(state, "CListType"),
              (std::vector<std::string>{"ID", "Data", "ListType", "ServiceName", "SyncToken", "UserName"}));
    EXPECT_EQ(Items(state, "IPathField"),
              (std::vector<std::string>{"ID", "CategoryID", "Data", "ContentType", "ItemState", "ETag", "Path",
                                        "ModifiedDate", "CreationDate"}));
    // Suggested from the columns' names.
    EXPECT_EQ(state["controls"]["CListType"]["text"], "ListType");
    EXPECT_EQ(state["controls"]["IPathField"]["text"], "Path");
    // Validated against their types and sizes: the path is too short and the creation date a
    // date, not a date and time; every other role passes.
    EXPECT_EQ(states.Validated["ErrorText"],
              "Current size for field Item Path is 100 bytes but minimum size is 255 Bytes\n"
              "Invalid field type for field Item Creation Date\n");
    EXPECT_EQ(Folder.Read("shop.db"), before) << "the database must stay as it was";
}

// Opens the same module twice, first without and then with --connect, so the option is the one
// thing that can explain the difference between an empty list and a filled one.
TEST_P(HostLiveLibraryTest, PostgreSQLQueriesFillTheDialogOnlyWithConnect) {
    const TLibrary& library = GetParam();
    // The columns' aliases name the result: list_type AS ListType is the field listtype.
    const std::string module = WithClass(
        ShopModule(FilledFromCluster(library.PgConnection), library.ConnectionProperty,
                   "      'SELECT id, data, list_type AS ListType, service,'\n"
                   "      '  sync_token AS SyncToken, username FROM categories'",
                   "      'SELECT i.id, i.category_id AS CategoryID, i.data, i.content_type AS ContentType,'\n"
                   "      '  i.item_state AS ItemState, i.etag, i.path, i.modified AS ModifiedDate,'\n"
                   "      '  i.created::date AS CreationDate'\n"
                   "      'FROM items i WHERE i.category_id = :CategoryID'"),
        library.QueryClass);
    Folder.Write("DmShop.dfm", module);

    // If the host printed no state at all, Items would throw on the null json, so a run that
    // failed early cannot pass for an empty list.
    const json without = DialogStates({}, Folder.File("DmShop.dfm")).Opened;
    EXPECT_TRUE(Items(without, "CListType").empty()) << "nothing may connect without --connect";

    const TDialogStates states = DialogStates({"--connect"}, Folder.File("DmShop.dfm"));
    const json& state = states.Opened;
    ASSERT_TRUE(state.is_object() && states.Validated.is_object());
    // Unquoted aliases are folded to lower case by PostgreSQL, so SyncToken in the statement is
    // synctoken here, while the MySQL tests below expect the case as written.
    EXPECT_EQ(Items(state, "CListType"),
              (std::vector<std::string>{"id", "data", "listtype", "service", "synctoken", "username"}));
    // The suggestion takes the column's own spelling, and the roles are found although the folded
    // names have lost their capitals.
    EXPECT_EQ(state["controls"]["CSyncToken"]["text"], "synctoken");
    EXPECT_EQ(state["controls"]["IContentType"]["text"], "contenttype");
    // The statement casts created to date, which gives the one error. The text is compared whole,
    // so a second complaint, such as one about the path's size, would fail the test.
    EXPECT_EQ(states.Validated["ErrorText"], "Invalid field type for field Item Creation Date\n");
}

// Pairs a query that can be described with an UPDATE on the same connection: the first has to show
// the database as its source, the second the reason it has no fields. The password is then
// searched for in both the plain and the JSON output.
TEST_P(HostLiveLibraryTest, InspectShowsWhereFieldsCameFromAndNeverThePassword) {
    const TLibrary& library = GetParam();
    // The real password of the running cluster, which FilledFromCluster also writes into the
    // module, so the host does read it and the searches below look for the right text.
    const std::string password = TPgCluster::Get().ShopPassword;
    Folder.Write("DmShop.dfm",
                 WithClass(ShopModule(FilledFromCluster(library.PgConnection), library.ConnectionProperty,
                                      "      'SELECT id FROM categories'", "      'UPDATE items SET etag = NULL'"),
                           library.QueryClass));
    // Options stand before the command and the module after it.
    const THostRun run = RunHost({"--connect", "inspect", Folder.File("DmShop.dfm")});
    // A dataset left without fields does not make inspect fail: the UPDATE is reported and the
    // exit code is still 0.
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The server is shown by its socket folder, the value that took the place of %F in the
    // connection's text.
    const std::string database = "PostgreSQL database 'shop' on '" + TPgCluster::Get().Folder + "'";
    EXPECT_NE(run.Out.find("    connection " + database), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("    fields from the database (" + database), std::string::npos) << run.Out;
    // The search text stops at the opening bracket, so what the host adds inside the brackets is
    // left open.
    EXPECT_NE(run.Out.find("    no fields: its statement is left alone: an UPDATE, not a SELECT ("), std::string::npos)
        << run.Out;
    // Shows that the password was found and masked; its absence alone would also fit a host that
    // did not list it.
    EXPECT_NE(run.Out.find("password ***"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find(password), std::string::npos) << run.Out;

    // This run leaves out --connect on purpose, to see the reason given in the JSON for a database
    // that was not asked.
    const THostRun asJson = RunHost({"--json", "inspect", Folder.File("DmShop.dfm")});
    ASSERT_EQ(asJson.ExitCode, 0) << asJson.Err;
    EXPECT_EQ(asJson.Out.find(password), std::string::npos) << asJson.Out;
    EXPECT_NE(asJson.Out.find("\"why\": \"its PostgreSQL database is read only with --connect\""), std::string::npos)
        << asJson.Out;
}

// Runs each TEST_P of the fixture once per library. The last argument names the runs, as in
// Libraries/HostLiveLibraryTest.SQLiteQueriesFillTheDialog/SQLdb, so a library's Name has to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, HostLiveLibraryTest, ::testing::ValuesIn(Libraries),
                         [](const auto& info) { return std::string(info.param.Name); });

// The module's connection holds just a definition name, so driver and database can come from
// nowhere but the file. Two runs on the same module show the reason given without the file and the
// fields found with it.
TEST(HostLiveTest, ConnectionDefinitionFromTheConnectionsFile) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), ShopSchema);
    // Database is a bare file name here as well; the definitions file, the database and the module
    // share one folder.
    folder.Write("FDConnectionDefs.ini", "[Shop]\nDriverID=SQLite\nDatabase=shop.db\n");
    folder.Write("DmShop.dfm",
                 WithClass(ShopModule("  object Conn: TFDConnection\n    ConnectionDefName = 'Shop'\n  end\n",
                                      "Connection", "      'select * from categories'", "      'select * from items'"),
                           "TFDQuery"));
    // The definitions file already lies beside the module in this run, which shows that the host
    // does not pick it up unless --connections names it.
    const THostRun without = RunHost({"inspect", folder.File("DmShop.dfm")});
    EXPECT_NE(
        without.Out.find("no fields: its connection names the definition 'Shop', and no --connections file is given"),
        std::string::npos)
        << without.Out;
    const THostRun with =
        RunHost({"--connections", folder.File("FDConnectionDefs.ini"), "inspect", folder.File("DmShop.dfm")});
    // The search text runs across the line break, so ID has to be the first field right under its
    // source. Its size is 0, as an integer has no declared length.
    EXPECT_NE(with.Out.find("    fields from the database (SQLite 'shop.db')\n    field ID ftInteger 0\n"),
              std::string::npos)
        << with.Out;
}

// What the README shows of the example module.
TEST(HostLiveTest, ExampleModuleListsItsQueryFields) {
    // The example's folder comes from a macro that the build defines, so the test does not depend
    // on the directory it is started in.
    const std::string module = std::string(BRELT_EXAMPLE_DIR) + "/ShopData.dfm";
    const THostRun inspect = RunHost({"inspect", module});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    // The host does not know the connection's class, yet it reads the database from its
    // properties; both facts stand in the expected lines.
    EXPECT_NE(inspect.Out.find("  FDConnection1: TFDConnection (unknown class)\n    connection SQLite 'storage.db'\n"),
              std::string::npos)
        << inspect.Out;
    // One unbroken text, so the nine fields have to follow each other in this order with nothing
    // between them. Sizes appear for the strings, and the memo, the integers and the dates show 0.
    EXPECT_NE(inspect.Out.find("  qryItems: TFDQuery (unknown class, a dataset)\n"
                               "    fields from the database (SQLite 'storage.db')\n"
                               "    field ID ftInteger 0\n    field CategoryID ftInteger 0\n    field Data ftMemo 0\n"
                               "    field ContentType ftString 100\n    field ItemState ftString 32\n"
                               "    field ETag ftString 64\n    field Path ftString 255\n"
                               "    field ModifiedDate ftDateTime 0\n    field CreationDate ftDateTime 0\n"),
              std::string::npos)
        << inspect.Out;
    // Unlike inspect, check turns a finding into its exit code: 1 for a mapping with problems,
    // where a settings file that cannot be read gives 2 in the next test.
    const THostRun check = RunHost({"check", module});
    EXPECT_EQ(check.ExitCode, 1);
    EXPECT_EQ(Lines(check.Out), (std::vector<std::string>{"Storage.FieldMapping: 1 problem(s)",
                                                          module + ":58:5: error: Current size for field Item Path is "
                                                                   "100 bytes but minimum size is 255 Bytes"}));
}

// The module also has a table that could be read without the settings file, so the test shows that
// a bad file stops the whole run and not just the connection that needs it.
TEST(HostLiveTest, BadConnectionsFileIsOneLineNamingItsLine) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), ShopSchema);
    // Read as a connection names a definition of it.
    folder.Write("Module.dfm", "object Module: TDataModule\n  object Categories: TSQLiteTable\n"
                               "    DatabaseName = 'shop.db'\n    TableName = 'categories'\n  end\n"
                               "  object Conn: TFDConnection\n    ConnectionDefName = 'Shop'\n  end\nend\n");
    // The third line has neither brackets nor an equals sign, which is where the 3 in the expected
    // position comes from.
    folder.Write("defs.ini", "[Shop]\nDriverID=SQLite\nnot a setting\n");
    const THostRun run = RunHost({"--connections", folder.File("defs.ini"), "inspect", folder.File("Module.dfm")});
    EXPECT_EQ(run.ExitCode, 2);
    // Nothing may reach the standard output, not even the part about the Categories table.
    EXPECT_EQ(run.Out, "");
    // Compared as a list with a single element: a second line on the error output would fail the
    // test.
    EXPECT_EQ(Lines(run.Err), std::vector<std::string>{folder.File("defs.ini") +
                                                       ":3:1: error: not a [section], a NAME=VALUE line or a comment"});
}

// A table component names its database and table itself, with no connection component and no SQL,
// and gets the same source line as a query.
TEST(HostLiveTest, InspectSaysWhereATablesFieldsCameFrom) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), ShopSchema);
    folder.Write("Module.dfm", "object Module: TDataModule\n  object Categories: TSQLiteTable\n"
                               "    DatabaseName = 'shop.db'\n    TableName = 'categories'\n  end\nend\n");
    const THostRun run = RunHost({"inspect", folder.File("Module.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // This class is known to the host, so its heading ends after the class name, without the
    // remark about an unknown class that the example's TFDConnection gets.
    EXPECT_NE(run.Out.find("  Categories: TSQLiteTable\n    fields from the database (SQLite 'shop.db')\n"
                           "    field ID ftInteger 0\n"),
              std::string::npos)
        << run.Out;
}

} // namespace

namespace {

// numeric(12, 2) keeps its precision beside its scale.
TEST(HostLiveTest, InspectShowsADecimalsPrecisionAndScale) {
    TTempFolder folder;
    // The marks are filled over the whole module at once, as it is written by hand here and not
    // built by ShopModule. The table's name has capitals and a space, so it keeps its double
    // quotes in the statement.
    folder.Write("Lines.dfm", FilledFromCluster("object DmLines: TDataModule\n  object Conn: TPQConnection\n"
                                                "    DatabaseName = 'shop'\n    HostName = '%F'\n"
                                                "    UserName = 'shop'\n    Password = '%P'\n  end\n"
                                                "  object Lines: TSQLQuery\n    Database = Conn\n"
                                                "    SQL.Strings = ('SELECT amount FROM sales.\"Order Lines\"')\n"
                                                "  end\nend\n"));
    const THostRun run = RunHost({"--connect", "inspect", folder.File("Lines.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The plain form puts precision before scale, so numeric(12, 2) reads 12,2.
    EXPECT_NE(run.Out.find("    field amount ftBCD 12,2\n"), std::string::npos) << run.Out;
    const THostRun asJson = RunHost({"--connect", "--json", "inspect", folder.File("Lines.dfm")});
    // Index 1 is Lines: Conn stands first in the module and the JSON lists the components in that
    // order.
    const json fields = json::parse(asJson.Out)["components"][1]["fields"];
    // For a decimal, size carries the scale, 2, and precision the 12 digits. Both sides are
    // parsed, so spacing and the order of the keys do not matter.
    EXPECT_EQ(fields, json::parse(R"([{"name": "amount", "type": "ftBCD", "size": 2, "precision": 12}])"))
        << asJson.Out;
}

} // namespace

namespace {

// The four libraries' modules on the MariaDB test server, as their applications write them.
struct TMyLibrary {
    const char* Name;
    const char* QueryClass;
    // Filled by FilledFromMyServer, whose marks differ from the cluster's: %S is replaced there,
    // %F is not.
    const char* Connection; // %S the server's socket, %P the password
    const char* ConnectionProperty;
    // The whole expected text, with a line end after each error. It belongs to the row because the
    // libraries give the same column different field types.
    const char* ValidatedErrors; // after Validate, with what the dialog suggested
};

// Does for these rows what the overload above does for TLibrary: a failure names the library.
void PrintTo(const TMyLibrary& l, std::ostream* out) { *out << l.Name; }

// created is a date, which the creation date's role refuses; dbExpress gives a datetime as
// ftTimeStamp, which the modified date's role refuses too.
const TMyLibrary MyLibraries[] = {
    {"FireDac", "TFDQuery",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'DriverID=MySQL'\n      'Server=%S'\n"
     "      'Database=shop'\n      'User_Name=shop'\n      'Password=%P'\n      'CharacterSet=utf8mb4')\n"
     "    LoginPrompt = False\n  end\n",
     "Connection", "Invalid field type for field Item Creation Date\n"},
    {"DbExpress", "TSQLQuery",
     "  object Conn: TSQLConnection\n    DriverName = 'MySQL'\n    LoginPrompt = False\n    Params.Strings = (\n"
     "      'DriverName=MySQL'\n      'HostName=%S'\n      'Database=shop'\n      'User_Name=shop'\n"
     "      'Password=%P')\n  end\n",
     "SQLConnection",
     "Invalid field type for field Item Modified Date\nInvalid field type for field Item Creation Date\n"},
    {"Zeos", "TZQuery",
     "  object Conn: TZConnection\n    ControlsCodePage = cCP_UTF16\n    Protocol = 'mysql'\n    HostName = '%S'\n"
     "    Database = 'shop'\n    User = 'shop'\n    Password = '%P'\n  end\n",
     "Connection", "Invalid field type for field Item Creation Date\n"},
    {"SQLdb", "TSQLQuery",
     "  object Conn: TMySQL57Connection\n    Connected = False\n    LoginPrompt = False\n    DatabaseName = 'shop'\n"
     "    HostName = '%S'\n    UserName = 'shop'\n    Password = '%P'\n    CharSet = 'utf8mb4'\n  end\n",
     "Database", "Invalid field type for field Item Creation Date\n"},
};

// Expects the connection text with its marks already filled. The aliases match those of the
// PostgreSQL test, but created is selected without a cast, as the column is a date already.
std::string MyShopModule(const TMyLibrary& library, const std::string& connection) {
    return WithClass(
        ShopModule(connection, library.ConnectionProperty,
                   "      'SELECT id, data, list_type AS ListType, service,'\n"
                   "      '  sync_token AS SyncToken, username FROM categories'",
                   "      'SELECT i.id, i.category_id AS CategoryID, i.data, i.content_type AS ContentType,'\n"
                   "      '  i.item_state AS ItemState, i.etag, i.path, i.modified AS ModifiedDate,'\n"
                   "      '  i.created AS CreationDate'\n"
                   "      'FROM items i WHERE i.category_id = :CategoryID'"),
        library.QueryClass);
}

// What the sessions of user shop executed, and the shop tables' contents, as the server says.
struct TMyServerState {
    // A count kept as the text the server sent, so "0" means no execution. The server's general
    // log has a command type of its own for executing a prepared statement, apart from preparing
    // it, and that type is what is counted.
    std::string Executed;
    // The number of visits, then the items and the categories with their columns joined by bars,
    // all in one string that two snapshots can be compared by.
    std::string Tables;

    // Logs in as root for the snapshot. The filter on user_host takes just the sessions whose user
    // is shop, so these statements do not count themselves.
    static TMyServerState Now() {
        const TMyAdmin admin;
        return {admin.Value("SELECT COUNT(*) FROM mysql.general_log WHERE command_type = 'Execute' "
                            "AND user_host LIKE 'shop[%'"),
                admin.Value("SELECT CONCAT_WS(',', (SELECT COUNT(*) FROM shop.visits), "
                            "(SELECT GROUP_CONCAT(CONCAT_WS('|', id, etag, path)) FROM shop.items), "
                            "(SELECT GROUP_CONCAT(CONCAT_WS('|', id, sync_token)) FROM shop.categories))")};
    }
};

// Has a folder of its own for each run, as HostLiveLibraryTest does, but takes its rows from
// MyLibraries.
class HostMyLiveTest : public ::testing::TestWithParam<TMyLibrary> {
protected:
    TTempFolder Folder;
};

// Checks two things in one pass: that the dialog gets its columns over --connect, and that getting
// them executed no prepared statement and changed no table.
TEST_P(HostMyLiveTest, QueriesFillTheDialogOnlyWithConnectAndRunNothing) {
    const TMyLibrary& library = GetParam();
    Folder.Write("DmShop.dfm", MyShopModule(library, FilledFromMyServer(library.Connection)));
    // Taken before the first run of the host, so both openings of the dialog and the validation
    // lie between the two snapshots.
    const TMyServerState before = TMyServerState::Now();

    const json without = DialogStates({}, Folder.File("DmShop.dfm")).Opened;
    EXPECT_TRUE(Items(without, "CListType").empty()) << "nothing may connect without --connect";

    const TDialogStates states = DialogStates({"--connect"}, Folder.File("DmShop.dfm"));
    const json& state = states.Opened;
    ASSERT_TRUE(state.is_object() && states.Validated.is_object());
    // MySQL keeps an alias as it is written.
    EXPECT_EQ(Items(state, "CListType"),
              (std::vector<std::string>{"id", "data", "ListType", "service", "SyncToken", "username"}));
    EXPECT_EQ(Items(state, "IPathField"),
              (std::vector<std::string>{"id", "CategoryID", "data", "ContentType", "ItemState", "etag", "path",
                                        "ModifiedDate", "CreationDate"}));
    // With the case of the alias kept, the suggested text is SyncToken, where PostgreSQL's folded
    // result gave synctoken.
    EXPECT_EQ(state["controls"]["CSyncToken"]["text"], "SyncToken");
    EXPECT_EQ(state["controls"]["IContentType"]["text"], "ContentType");
    EXPECT_EQ(states.Validated["ErrorText"], library.ValidatedErrors);

    const TMyServerState after = TMyServerState::Now();
    // Checked against zero and not against the earlier count, so it covers what user shop has
    // executed since the log began. A test that executes a prepared statement as that user on this
    // server would make this one fail.
    EXPECT_EQ(after.Executed, "0") << "a session of the host executed a statement";
    EXPECT_EQ(after.Tables, before.Tables) << "the tables must stay as they were";
}

// The MySQL counterpart of the PostgreSQL test of the same name: one query to describe, one UPDATE
// to leave alone, and the password looked for in both forms of output.
TEST_P(HostMyLiveTest, InspectShowsWhereFieldsCameFromAndNeverThePassword) {
    const TMyLibrary& library = GetParam();
    const std::string password = TMyServer::Get().ShopPassword;
    Folder.Write("DmShop.dfm",
                 WithClass(ShopModule(FilledFromMyServer(library.Connection), library.ConnectionProperty,
                                      "      'SELECT id FROM categories'", "      'UPDATE items SET etag = NULL'"),
                           library.QueryClass));
    const THostRun run = RunHost({"--connect", "inspect", Folder.File("DmShop.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The server is shown by its socket path, which is what %S put into the connection's host
    // setting.
    const std::string database = "MySQL database 'shop' on '" + TMyServer::Get().Socket + "'";
    EXPECT_NE(run.Out.find("    connection " + database), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("    fields from the database (" + database), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("    no fields: its statement is left alone: an UPDATE, not a SELECT ("), std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find(password), std::string::npos) << run.Out;

    // Again without --connect, so the JSON has to give the reason why the database was not read.
    const THostRun asJson = RunHost({"--json", "inspect", Folder.File("DmShop.dfm")});
    ASSERT_EQ(asJson.ExitCode, 0) << asJson.Err;
    EXPECT_EQ(asJson.Out.find(password), std::string::npos) << asJson.Out;
    EXPECT_NE(asJson.Out.find("\"why\": \"its MySQL database is read only with --connect\""), std::string::npos)
        << asJson.Out;
}

// The prefix Libraries can be used twice, as the fixture's name is part of the full test name.
INSTANTIATE_TEST_SUITE_P(Libraries, HostMyLiveTest, ::testing::ValuesIn(MyLibraries),
                         [](const auto& info) { return std::string(info.param.Name); });

// A wrong password is one login for the connection, however many datasets it serves: the
// server counts every failed one. The account is the test's own, so that no other test's
// logins count.
TEST(HostMyLiveTest, AWrongPasswordIsOneLoginForTheConnection) {
    const TMyAdmin admin;
    // The process id keeps test processes that run at the same time apart, each with an account
    // like count_1234.
    const std::string user = "count_" + std::to_string(getpid());
    // A statement without a result set gives an empty string and a failed one gives "error" with
    // its number, so comparing with "" checks for success.
    ASSERT_EQ(admin.Value("CREATE OR REPLACE USER " + user + "@localhost IDENTIFIED BY 'right-one'"), "");
    ASSERT_EQ(admin.Value("GRANT SELECT ON shop.* TO " + user + "@localhost"), "");
    // Failed logins are counted from the general log, where they stand as Connect entries. The
    // doubled quotes are SQL's way to write one quote inside a string, so the pattern begins with
    // Access denied for user 'count_1234'.
    const auto failedLogins = [&] {
        return admin.Value("SELECT COUNT(*) FROM mysql.general_log WHERE command_type = 'Connect' AND argument "
                           "LIKE 'Access denied for user ''" +
                           user + "''%'");
    };
    // The difference is what counts, since an earlier process with the same id may have left
    // entries in the log.
    const std::string before = failedLogins();
    TTempFolder folder;
    // Both queries of the module use this one connection, so a host that tried again for each
    // dataset would be counted twice.
    folder.Write("DmShop.dfm",
                 WithClass(ShopModule("  object Conn: TFDConnection\n    Params.Strings = ('DriverID=MySQL' 'Server=" +
                                          TMyServer::Get().Socket + "' 'Database=shop' 'User_Name=" + user +
                                          "' 'Password=wrong-one')\n  end\n",
                                      "Connection", "      'SELECT * FROM categories'", "      'SELECT * FROM items'"),
                           "TFDQuery"));
    const THostRun run = RunHost({"--connect", "inspect", folder.File("DmShop.dfm")});
    // A connection that cannot be made is reported in the output and does not make inspect fail.
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // If a count came back as an error text, stoi would throw, so a failed log query cannot pass
    // as a number.
    EXPECT_EQ(std::stoi(failedLogins()) - std::stoi(before), 1) << run.Out;
    EXPECT_NE(run.Out.find("    did not connect: cannot connect to MySQL: Access denied for user '" + user +
                           "'@'localhost' (using password: YES)\n"),
              std::string::npos)
        << run.Out;
    // The dataset names the connection at fault, while the server's own message stands once, under
    // the connection.
    EXPECT_NE(run.Out.find("    no fields: its connection Conn did not connect"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("wrong-one"), std::string::npos) << run.Out;
    // The checks after the run are EXPECTs, which carry on after a failure, so the account is
    // dropped even when one of them fails.
    admin.Value("DROP USER " + user + "@localhost");
}

} // namespace
