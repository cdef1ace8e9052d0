// Persistent fields compared with the result their database describes, as the environment
// compares them when it opens the dataset: a column dropped from the table is an error at the
// field ("Field 'sync_token' not found"), and check fails, with or without a mapping in the
// module; another type family or size is a warning, which never fails it.
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// ListType of 32 and SyncToken of 255 are the sizes that Module() gives its fields, so a check
// over this table finds nothing to report. Change a size here and the field's Size there has to
// follow.
const char* const WithToken = "CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), "
                              "SyncToken VARCHAR(255), Modified DATETIME);";
// The same table, once its sync token was dropped and its list type grown.
const char* const WithoutToken =
    "CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(64), Modified DATETIME);";

// The fields' objects stand at lines 8 (ID), 11 (Data), 14 (ListType), 18 (SyncToken), 22 (Modified).
std::string Module(const std::string& connection, const std::string& sql, const std::string& modifiedClass) {
    // The connection goes between the parentheses as it stands, so it brings its own quotes, while
    // the SQL is put inside a pair of them here. Neither may hold a line break, since the tests
    // expect problems at fixed lines of this text. The field objects are indented by four spaces,
    // which is why those problems stand at column 5.
    return "object DmShop: TDmShop\n"
           "  object Conn: TFDConnection\n"
           "    Params.Strings = (" +
           connection +
           ")\n"
           "  end\n"
           "  object qryCategories: TFDQuery\n"
           "    Connection = Conn\n"
           "    SQL.Strings = ('" +
           sql +
           "')\n"
           "    object qryCategoriesID: TIntegerField\n"
           "      FieldName = 'ID'\n"
           "    end\n"
           "    object qryCategoriesData: TMemoField\n"
           "      FieldName = 'Data'\n"
           "    end\n"
           "    object qryCategoriesListType: TWideStringField\n"
           "      FieldName = 'ListType'\n"
           "      Size = 32\n"
           "    end\n"
           "    object qryCategoriesSyncToken: TWideStringField\n"
           "      FieldName = 'SyncToken'\n"
           "      Size = 255\n"
           "    end\n"
           "    object qryCategoriesModified: " +
           modifiedClass +
           "\n"
           "      FieldName = 'Modified'\n"
           "    end\n"
           "  end\n"
           "end\n";
}

// Both strings are on one line, which keeps the line numbers of the fields. The database has a
// relative name, and the tests create it in the same folder as DmShop.dfm.
const char* const SQLite = "'DriverID=SQLite' 'Database=shop.db'";

// The lines of check's output after the module's name, where they name it.
std::vector<std::string> Reported(const THostRun& run, const std::string& module) {
    // The module lies in a temporary folder whose path the expected texts cannot know, so it is
    // cut from the front of a line. "<module>:18:5: error: ..." becomes ":18:5: error: ...", and a
    // line that does not begin with the path is kept whole.
    std::vector<std::string> lines;
    for (const std::string& line : Lines(run.Out))
        lines.push_back(line.starts_with(module) ? line.substr(module.size()) : line);
    return lines;
}

// The same module text is checked against two shapes of the table. The first run has to pass, so
// that the failure of the second can only come from the change in the database.
TEST(PersistentFieldsTest, AColumnDroppedFromTheTableFailsCheck) {
    TTempFolder folder;
    const std::string module = folder.File("DmShop.dfm");
    folder.Write("DmShop.dfm", Module(SQLite, "select * from categories", "TDateTimeField"));
    CreateDatabase(folder.File("shop.db"), WithToken);
    const THostRun before = RunHost({"check", module});
    EXPECT_EQ(before.ExitCode, 0) << before.Out << before.Err;

    // The database file is replaced while the module stays untouched, so its SyncToken field now
    // has no column behind it.
    std::filesystem::remove(folder.File("shop.db"));
    CreateDatabase(folder.File("shop.db"), WithoutToken);
    const THostRun after = RunHost({"check", module});
    EXPECT_EQ(after.ExitCode, 1) << after.Err;
    EXPECT_EQ(Reported(after, module),
              (std::vector<std::string>{": no mapping to check: no component has a property that a dialog edits "
                                        "(TWebDavStorageDB.FieldMapping)",
                                        "qryCategories (persistent fields): 2 problem(s)",
                                        ":14:5: warning: Field 'ListType' has size 32 "
                                        "but the database gives 64",
                                        ":18:5: error: Field 'SyncToken' not found"}));

    // The inspect command makes the same comparison but words it its own way: it names the
    // database as the module writes it, and puts the line number after the text.
    const THostRun inspect = RunHost({"inspect", module});
    EXPECT_NE(inspect.Out.find("    fields from persistent fields, compared with the database (SQLite 'shop.db')\n"),
              std::string::npos)
        << inspect.Out;
    // Both lines are searched for as one string, so they must be neighbours and in this order.
    EXPECT_NE(inspect.Out.find("    warning: Field 'ListType' has size 32 but the database gives 64 (line 14)\n"
                               "    error: Field 'SyncToken' not found (line 18)\n"),
              std::string::npos)
        << inspect.Out;

    // The switch changes the form of the report and not the verdict, so the status is 1 here too.
    const THostRun asJson = RunHost({"--json", "check", module});
    EXPECT_EQ(asJson.ExitCode, 1);
    const json report = json::parse(asJson.Out);
    // The size is asserted first because indexing a const json array past its end is undefined
    // behaviour, not an exception.
    ASSERT_EQ(report["fields"].size(), 2u) << asJson.Out;
    // Entry 0 is the warning about ListType, entry 1 the error. Comparing whole objects means that
    // an added key would fail as well, whatever the order of the keys. The value of "field" is the
    // name of the field object, while the text uses its FieldName.
    EXPECT_EQ(report["fields"][1], (json{{"dataSet", "qryCategories"},
                                         {"field", "qryCategoriesSyncToken"},
                                         {"severity", "error"},
                                         {"text", "Field 'SyncToken' not found"},
                                         {"line", 18},
                                         {"column", 5}}));
}

// Modified is declared as a text field over a DATETIME column. The table still has its sync token
// and its old sizes, so this is the only difference.
TEST(PersistentFieldsTest, AnotherTypeFamilyIsAWarningThatLeavesTheStatus) {
    TTempFolder folder;
    const std::string module = folder.File("DmShop.dfm");
    folder.Write("DmShop.dfm", Module(SQLite, "select * from categories", "TWideStringField"));
    CreateDatabase(folder.File("shop.db"), WithToken);
    const THostRun run = RunHost({"check", module});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const std::vector<std::string> lines = Reported(run, module);
    // The three lines are the one on the missing mapping, the heading of the data set and the
    // single warning. The assertion keeps lines[2] within the vector.
    ASSERT_EQ(lines.size(), 3u) << run.Out;
    EXPECT_EQ(lines[2], ":22:5: warning: Field 'Modified' is text (ftWideString) but the database gives a date "
                        "(ftDateTime)");
}

// Without a database to describe the result, the persistent fields stand as they are, and
// inspect says why they were not compared.
TEST(PersistentFieldsTest, FieldsOfADatabaseThatCannotBeReadAreNotCompared) {
    TTempFolder folder;
    const std::string module = folder.File("DmShop.dfm");
    // The file exists and can be opened, but its only table is categories, so it is the statement
    // that fails to prepare.
    folder.Write("DmShop.dfm", Module(SQLite, "select * from nosuch", "TDateTimeField"));
    CreateDatabase(folder.File("shop.db"), WithToken);
    const THostRun check = RunHost({"check", module});
    // A comparison that could not be made is no problem of the fields, so the status stays 0.
    EXPECT_EQ(check.ExitCode, 0) << check.Out << check.Err;
    const THostRun inspect = RunHost({"inspect", module});
    EXPECT_NE(inspect.Out.find("    fields from persistent fields, not compared with the database: the query does "
                               "not prepare: no such table: nosuch (SQLite 'shop.db')\n"),
              std::string::npos)
        << inspect.Out;
}

// One module is checked twice, and only the switch differs. Without it the missing field goes
// unnoticed and the status is 0; with it the server describes the query and the status is 1.
TEST(PersistentFieldsTest, PostgreSQLResultOnlyWithConnect) {
    TTempFolder folder;
    const std::string module = folder.File("DmShop.dfm");
    // PostgreSQL folds unquoted names to lower case, so the alias ListType comes back as listtype.
    // It still has to match the field 'ListType', since the only problem expected below is the
    // missing SyncToken.
    folder.Write("DmShop.dfm",
                 FilledFromCluster(Module("'DriverID=PG' 'Database=shop' 'User_Name=shop' 'Password=%P' 'Server=%F'",
                                          "SELECT c.id, c.data, c.list_type AS ListType, i.modified AS Modified "
                                          "FROM categories c JOIN items i ON i.category_id = c.id",
                                          "TDateTimeField")));
    const THostRun without = RunHost({"check", module});
    EXPECT_EQ(without.ExitCode, 0) << without.Out << without.Err;
    const THostRun with = RunHost({"--connect", "check", module});
    EXPECT_EQ(with.ExitCode, 1) << with.Err;
    const std::vector<std::string> lines = Reported(with, module);
    ASSERT_EQ(lines.size(), 3u) << with.Out;
    // A count of 1 also says that the other four fields agree with the server in name, type family
    // and size.
    EXPECT_EQ(lines[1], "qryCategories (persistent fields): 1 problem(s)");
    EXPECT_EQ(lines[2], ":18:5: error: Field 'SyncToken' not found");
}

} // namespace
