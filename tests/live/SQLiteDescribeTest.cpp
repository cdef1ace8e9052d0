// The fields of queries and tables over a real SQLite file, for the three libraries' ways of
// writing a connection: prepared, never stepped, typed as TSQLiteTable types its columns, and
// the file left exactly as it was.
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteSchema.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/forms/FormParser.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace {

// The declared types are mixed so that the mapping has text, wide text, memo, date and number to
// tell apart. The trigger makes an INSERT into items leave a second trace in visits. The one row
// in categories matters too: over an empty table a query would have nothing to evaluate even if it
// were stepped.
const char* const ShopSchema = R"(
CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), ServiceName VARCHAR(255),
                         SyncToken VARCHAR(255), UserName NVARCHAR(128));
CREATE TABLE items (ID INTEGER PRIMARY KEY, CategoryID INTEGER, Data TEXT, ContentType VARCHAR(100),
                    ItemState VARCHAR(32), ETag VARCHAR(64), Path VARCHAR(255), ModifiedDate DATETIME,
                    Price NUMERIC(10, 2));
CREATE TABLE visits (n INTEGER);
CREATE TRIGGER count_items AFTER INSERT ON items BEGIN INSERT INTO visits VALUES (1); END;
INSERT INTO categories (Data, ListType) VALUES ('{}', 'contacts');
)";

// The connection as each library writes it, and its query, named qry.
struct TStyle {
    const char* Name;
    const char* Connection;
    const char* ConnectionProperty;
};

// The database has a relative name in each style, so it is found only through the folder that
// Describe passes along.
const TStyle Styles[] = {
    {"FireDac",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop.db'\n      "
     "'DriverID=SQLite')\n"
     "    LoginPrompt = False\n  end\n",
     "Connection"},
    {"SQLdb", "  object Conn: TSQLite3Connection\n    DatabaseName = 'shop.db'\n    KeepConnection = False\n  end\n",
     "Database"},
    {"Zeos", "  object Conn: TZConnection\n    Protocol = 'sqlite-3'\n    Database = 'shop.db'\n  end\n", "Connection"},
};

void PrintTo(const TStyle& s, std::ostream* out) { *out << s.Name; }

// Two of these, taken before and after a call, tell whether the call touched the file. The names
// in its folder reveal a journal left beside it, the hash a changed content, and the time a
// rewrite with the same bytes.
struct TFileChecksum {
    std::set<std::string> Entries;
    // Holds a hash of the content, not its length. Such a hash is only comparable within one run
    // of the program, which is enough here.
    std::size_t Bytes = 0;
    long long MTimeNanoseconds = 0;

    static TFileChecksum Of(const fs::path& file) {
        TFileChecksum sum;
        for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path()))
            sum.Entries.insert(entry.path().filename().string());
        std::ifstream in(file, std::ios::binary);
        sum.Bytes = std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
        // The struct starts zeroed, so a file that is missing gives a time of 0 and not garbage.
        struct stat st {};
        stat(file.c_str(), &st);
        // Seconds and nanoseconds become one number, so 2 seconds and 5 nanoseconds give
        // 2000000005. The long long factor keeps the product in 64 bits.
        sum.MTimeNanoseconds = st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec;
        return sum;
    }
    friend bool operator==(const TFileChecksum&, const TFileChecksum&) = default;
};

class SQLiteDescribeTest : public ::testing::TestWithParam<TStyle> {
protected:
    // Each test gets a database of its own, so one may delete the file without disturbing the
    // others.
    void SetUp() override { CreateDatabase(Folder.File("shop.db"), ShopSchema); }

    // The fields of the module's dataset qry, whose own lines follow its connection property.
    TLiveFields Describe(const std::string& dataSetLines) {
        const TStyle& style = GetParam();
        const std::string text = std::string("object Shop: TDataModule\n") + style.Connection +
                                 "  object qry: TSomeQuery\n    " + style.ConnectionProperty + " = Conn\n" +
                                 dataSetLines + "  end\nend\n";
        // The tree is kept in the fixture, and a further call within the same test replaces it.
        Module = ParseFormText(text, "Shop.dfm");
        // Child 0 is the connection and child 1 the query, in the order of the text above. The
        // default options are enough, since a SQLite file is read without the switch that a server
        // needs.
        return DescribeLiveDataSet(Module->Children.at(1).Properties, ConnectionFinderOf(Module.Root()),
                                   Folder.Path().string(), {});
    }

    TTempFolder Folder;
    TFormTree Module;
};

// The parameter :ID has no value, which preparing does not ask for. Columns of two tables and an
// expression are mixed, so the types must come from each result column's origin. Price has size 0
// here even though it is declared with two decimals.
TEST_P(SQLiteDescribeTest, QueryGivesItsResultColumnsTypedAsTheTable) {
    const TLiveFields fields = Describe("    SQL.Strings = (\n      'select c.ID, c.ListType, c.UserName,'\n"
                                        "      '  c.Data, i.ModifiedDate, i.Price, count(*) as N'\n"
                                        "      'from categories c join items i on i.CategoryID = c.ID'\n"
                                        "      'where c.ID = :ID')\n");
    ASSERT_EQ(fields.Reason, "");
    EXPECT_EQ(fields.Source, "SQLite 'shop.db'");
    const std::vector<TLiveColumn> expected = {
        {"ID", TFieldType::ftInteger, 0},
        {"ListType", TFieldType::ftString, 32},
        {"UserName", TFieldType::ftWideString, 128},
        {"Data", TFieldType::ftMemo, 0},
        {"ModifiedDate", TFieldType::ftDateTime, 0},
        {"Price", TFieldType::ftBCD, 0},
        // An expression has no declared type: a string, as TSQLiteTable types such a column.
        {"N", TFieldType::ftString, 255},
    };
    EXPECT_EQ(fields.Columns, expected);
}

TEST_P(SQLiteDescribeTest, TableGivesItsColumns) {
    const TLiveFields fields = Describe("    TableName = 'categories'\n");
    ASSERT_EQ(fields.Reason, "");
    // The size is asserted before the index 3 is used, which is ServiceName when counted from 0.
    ASSERT_EQ(fields.Columns.size(), 6u);
    EXPECT_EQ(fields.Columns[3], (TLiveColumn{"ServiceName", TFieldType::ftString, 255}));
}

TEST_P(SQLiteDescribeTest, StatementOtherThanOneSelectIsLeftAlone) {
    const TFileChecksum before = TFileChecksum::Of(Folder.File("shop.db"));
    // Quotes are doubled inside a string of the form text, so the statement that arrives has 'x'
    // in it.
    const TLiveFields update = Describe("    SQL.Strings = ('update categories set ListType = ''x''')\n");
    EXPECT_TRUE(update.Columns.empty());
    EXPECT_EQ(update.Reason, "its statement is left alone: an UPDATE, not a SELECT");
    // The two strings of the list form one text. Its first statement is a SELECT, so looking only
    // at the beginning would let the INSERT through.
    const TLiveFields two = Describe("    SQL.Strings = ('select 1;' 'insert into items (ID) values (7)')\n");
    EXPECT_EQ(two.Reason, "its statement is left alone: 2 statements, not one SELECT");
    EXPECT_EQ(TFileChecksum::Of(Folder.File("shop.db")), before);
}

TEST_P(SQLiteDescribeTest, ReasonNamesAMissingTableOrFile) {
    EXPECT_EQ(Describe("    SQL.Strings = ('select * from nosuch')\n").Reason,
              "the query does not prepare: no such table: nosuch");
    // By default SQLite creates a file that it is asked to open and cannot find, so the test also
    // looks whether the file has come back.
    std::filesystem::remove(Folder.File("shop.db"));
    const TLiveFields fields = Describe("    TableName = 'items'\n");
    EXPECT_EQ(fields.Reason, "the database file shop.db is not found (looked for at " + Folder.File("shop.db") + ")");
    EXPECT_FALSE(fs::exists(Folder.File("shop.db"))) << "a missing database must not be created";
}

INSTANTIATE_TEST_SUITE_P(Libraries, SQLiteDescribeTest, ::testing::ValuesIn(Styles),
                         [](const auto& info) { return std::string(info.param.Name); });

// The query prepares but cannot be run: -9223372036854775807 - 1 is the smallest 64-bit integer,
// its absolute value does not fit, and abs raises an overflow as soon as a row is computed. Two
// columns without an exception therefore mean that no row was asked for.
TEST(SQLiteQueryColumnsTest, PreparesWithoutSteppingAndLeavesTheFileAsItWas) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), ShopSchema);
    const TFileChecksum before = TFileChecksum::Of(folder.File("shop.db"));
    // Stepping would raise: the subquery errors at run time only.
    const auto columns = ReadSQLiteQueryColumns(
        folder.File("shop.db"), "SELECT ID, (SELECT 1 UNION SELECT 2) + abs(-9223372036854775807 - 1) AS x "
                                "FROM categories");
    EXPECT_EQ(columns.size(), 2u);
    EXPECT_EQ(TFileChecksum::Of(folder.File("shop.db")), before);
}

TEST(SQLiteQueryColumnsTest, RefusesWhatWouldWriteAndMoreThanOneStatement) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), ShopSchema);
    const TFileChecksum before = TFileChecksum::Of(folder.File("shop.db"));
    // A null Cause marks a statement that must be accepted. The INSERT has a RETURNING clause and
    // so has result columns like a query, which means that having columns cannot be the test for
    // reading. A comment after the semicolon does not count as a second statement.
    const struct {
        const char* Sql;
        const char* Cause;
    } cases[] = {
        {"INSERT INTO items (ID) VALUES (1) RETURNING ID", "the statement would write"},
        {"SELECT 1; DELETE FROM items", "more than one statement"},
        {"SELECT 1; -- done\n", nullptr},
        {"", "no statement"},
    };
    for (const auto& c : cases) {
        try {
            ReadSQLiteQueryColumns(folder.File("shop.db"), c.Sql);
            // Reached only when nothing was thrown, which is right just for the case without a
            // cause.
            EXPECT_EQ(c.Cause, nullptr) << c.Sql;
        } catch (const EDatabaseError& e) {
            // Stops here on an unexpected exception, before the null pointer would be appended to
            // the string below.
            ASSERT_NE(c.Cause, nullptr) << c.Sql << ": " << e.Message;
            EXPECT_EQ(e.Message,
                      "cannot describe the query on database file '" + folder.File("shop.db") + "': " + c.Cause);
        }
    }
    // Checked once after the loop, so it covers the refused statements as well as the accepted
    // one.
    EXPECT_EQ(TFileChecksum::Of(folder.File("shop.db")), before);
}

} // namespace
