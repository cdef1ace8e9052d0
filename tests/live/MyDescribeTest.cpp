// The fields of queries and tables on the real MariaDB server that the fixture LiveServers runs:
// every row of the type table against what the server describes, for each library and
// character set, parameters, the four libraries' connections, every way a connection fails,
// and a session that cannot write and runs nothing of what it describes.
#include "platform/db/DatabaseError.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/db/live/MyFieldType.h"
#include "platform/db/live/MySession.h"
#include "platform/forms/FormParser.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <chrono>
#include <set>

namespace {

// Connects as the user shop over the Unix socket, whose path goes in Host where a host name would
// stand. TMyServer::Get raises when the server is not running, so a test fails here before it
// opens any session. An empty characterSet names none, and MyTypeTest asserts that such a session
// is a Unicode one.
TConnectionSettings ShopSettings(const std::string& characterSet = {}) {
    TConnectionSettings s;
    s.Driver = TLiveDriver::MySQL;
    s.Host = TMyServer::Get().Socket;
    s.Database = "shop";
    s.User = "shop";
    s.Password = TMyServer::Get().ShopPassword;
    s.CharacterSet = characterSet;
    return s;
}

// What one column must become in each of the four libraries. Size and Precision are given once and
// checked for all four, so a column whose size differed by library would not fit in one case. For
// a decimal, Size is the number of decimals and Precision the number of digits: decimal(12, 2) has
// Size 2 and Precision 12.
struct TTypeCase {
    const char* Name;
    // Pasted unquoted into the SELECT that Described builds, which is why CAST(1 AS decimal(9, 2))
    // serves as well as a column's name.
    const char* Column; // of all_types, or an expression
    const char* Row;    // the type table's row, "" for none
    TFieldType FireDAC;
    TFieldType dbExpress;
    TFieldType Zeos;
    TFieldType SQLdb;
    // A case that leaves it out still checks it: the mapped size must then be 0. The same holds
    // for Precision.
    int Size = 0;
    int Precision = 0;
};

// GoogleTest finds this by the type's namespace and shows the case by its name; without it a
// failure would print the struct's bytes.
void PrintTo(const TTypeCase& c, std::ostream* out) { *out << c.Name; }

using enum TFieldType;

// The values are positional: the four field types in the order FireDAC, dbExpress, Zeos, SQLdb,
// then size and precision. Swapping two types compiles and tests the wrong library. The decimals
// sit on both sides of a limit: 18 digits with 4 decimals is still ftBCD outside dbExpress, while
// 19 digits, or 6 decimals in only 10 digits, is ftFMTBcd everywhere. An expression's length is
// the server's own sum: CONCAT of the char(8) column and 'ab' gives 8 + 2 = 10.
const TTypeCase TypeCases[] = {
    {"TinyInt", "c_tinyint", "tinyint", ftShortint, ftSmallint, ftSmallint, ftSmallint},
    {"TinyIntOne", "c_tinyint1", "tinyint(1)", ftBoolean, ftSmallint, ftSmallint, ftSmallint},
    {"Boolean", "c_bool", "tinyint(1)", ftBoolean, ftSmallint, ftSmallint, ftSmallint},
    {"TinyIntUnsigned", "c_tinyint_unsigned", "tinyint unsigned", ftByte, ftWord, ftWord, ftWord},
    {"SmallInt", "c_smallint", "smallint", ftSmallint, ftSmallint, ftSmallint, ftSmallint},
    {"SmallIntUnsigned", "c_smallint_unsigned", "smallint unsigned", ftWord, ftWord, ftWord, ftWord},
    {"MediumInt", "c_mediumint", "mediumint", ftInteger, ftInteger, ftInteger, ftInteger},
    {"MediumIntUnsigned", "c_mediumint_unsigned", "mediumint", ftInteger, ftInteger, ftInteger, ftInteger},
    {"Int", "c_int", "int", ftInteger, ftInteger, ftInteger, ftInteger},
    {"IntUnsigned", "c_int_unsigned", "int unsigned", ftLongWord, ftLongWord, ftLongWord, ftLargeint},
    {"BigInt", "c_bigint", "bigint", ftLargeint, ftLargeint, ftLargeint, ftLargeint},
    {"BigIntUnsigned", "c_bigint_unsigned", "bigint", ftLargeint, ftLargeint, ftLargeint, ftLargeint},
    {"Float", "c_float", "float", ftSingle, ftSingle, ftSingle, ftFloat},
    {"Double", "c_double", "double", ftFloat, ftFloat, ftFloat, ftFloat},
    {"Decimal12_2", "c_decimal_12_2", "decimal", ftBCD, ftFMTBcd, ftBCD, ftBCD, 2, 12},
    {"Decimal18_4", "c_decimal_18_4", "decimal", ftBCD, ftFMTBcd, ftBCD, ftBCD, 4, 18},
    {"Decimal19_2", "c_decimal_19_2", "decimal", ftFMTBcd, ftFMTBcd, ftFMTBcd, ftFMTBcd, 2, 19},
    {"Decimal10_6", "c_decimal_10_6", "decimal", ftFMTBcd, ftFMTBcd, ftFMTBcd, ftFMTBcd, 6, 10},
    {"DecimalWhole", "c_decimal_10", "decimal", ftBCD, ftFMTBcd, ftBCD, ftBCD, 0, 10},
    {"DecimalUnsigned", "c_decimal_unsigned", "decimal", ftBCD, ftFMTBcd, ftBCD, ftBCD, 3, 8},
    {"DecimalExpression", "CAST(1 AS decimal(9, 2))", "decimal", ftBCD, ftFMTBcd, ftBCD, ftBCD, 2, 9},
    {"Date", "c_date", "date", ftDate, ftDate, ftDate, ftDate},
    {"Time", "c_time", "time", ftTime, ftTime, ftTime, ftTime},
    {"DateTime", "c_datetime", "datetime", ftDateTime, ftTimeStamp, ftDateTime, ftDateTime},
    {"TimeStamp", "c_timestamp", "timestamp", ftTimeStamp, ftTimeStamp, ftDateTime, ftDateTime},
    {"Year", "c_year", "year", ftWord, ftSmallint, ftSmallint, ftSmallint},
    {"Bit", "c_bit", "bit", ftLargeint, ftLargeint, ftLargeint, ftLargeint},
    {"Char", "c_char", "char", ftFixedWideChar, ftFixedWideChar, ftFixedWideChar, ftFixedChar, 8},
    {"VarChar", "c_varchar", "varchar", ftWideString, ftWideString, ftWideString, ftString, 40},
    // Sent in the connection's utf8mb4, four bytes a character: its size is still 40.
    {"VarCharLatin1", "c_varchar_latin1", "varchar", ftWideString, ftWideString, ftWideString, ftString, 40},
    {"StringExpression", "CONCAT(c_char, 'ab')", "varchar", ftWideString, ftWideString, ftWideString, ftString, 10},
    {"TinyText", "c_tinytext", "text", ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"Text", "c_text", "text", ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"MediumText", "c_mediumtext", "text", ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"LongText", "c_longtext", "text", ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    // MariaDB keeps json as longtext.
    {"Json", "c_json", "text", ftWideMemo, ftWideMemo, ftWideMemo, ftMemo},
    {"Binary", "c_binary", "binary", ftBytes, ftBytes, ftBytes, ftBytes, 16},
    {"VarBinary", "c_varbinary", "varbinary", ftVarBytes, ftVarBytes, ftVarBytes, ftVarBytes, 64},
    {"TinyBlob", "c_tinyblob", "blob", ftBlob, ftBlob, ftBlob, ftBlob},
    {"Blob", "c_blob", "blob", ftBlob, ftBlob, ftBlob, ftBlob},
    {"MediumBlob", "c_mediumblob", "blob", ftBlob, ftBlob, ftBlob, ftBlob},
    {"LongBlob", "c_longblob", "blob", ftBlob, ftBlob, ftBlob, ftBlob},
    {"Enum", "c_enum", "enum", ftWideString, ftWideString, ftWideString, ftString, 7},
    {"Set", "c_set", "enum", ftWideString, ftWideString, ftWideString, ftString, 10},
    {"Geometry", "c_geometry", "geometry", ftBlob, ftBlob, ftBlob, ftBlob},
    {"NullIsUnknown", "NULL", "", ftUnknown, ftUnknown, ftUnknown, ftUnknown},
};

// Rows that only MySQL's servers send: MariaDB gives json as longtext.
const std::set<std::string> MySQLOnlyRows = {"json"};

// Asks the server for the description of one column or expression; the alias c gives an expression
// a plain name too. It throws instead of asserting, because GoogleTest's ASSERT macros work only
// in functions that return void; the exception still fails the test that called it.
TMyColumnType Described(TMySession& session, const std::string& column) {
    const std::vector<TMyColumn> columns = session.DescribeQuery("SELECT " + column + " AS c FROM all_types");
    // Text that holds a comma outside brackets would give two columns, and the first alone would
    // be checked as if it were the whole case.
    if (columns.size() != 1)
        throw std::runtime_error(column + " gave " + std::to_string(columns.size()) + " columns");
    return columns[0].Type;
}

class MyTypeTest : public ::testing::TestWithParam<TTypeCase> {};

// The server is asked once and its one answer is mapped four times, so a difference between the
// libraries comes from the mapping and not from the connection.
TEST_P(MyTypeTest, ServersDescriptionMapsToEachLibrarysFieldType) {
    const TTypeCase& c = GetParam();
    TMySession session(ShopSettings());
    // The loop below passes true for a Unicode connection without asking the session again, so the
    // test stops here if that does not hold.
    ASSERT_TRUE(session.UnicodeConnection());
    const TMyColumnType type = Described(session, c.Column);
    // Null when no row fits the description, as for the literal NULL. The comparison below turns
    // that into "", the Row of the case NullIsUnknown.
    const TMyTypeRow* row = FindMyTypeRow(type);
    EXPECT_EQ(row != nullptr ? std::string(row->Name) : std::string(), c.Row)
        << c.Column << " is type " << type.Type << " flags " << type.Flags << " length " << type.Length;
    // Ties each library to its member of the case. A library added to the mapping is checked only
    // once it has a member and a pair here.
    const std::pair<TLiveLibrary, TFieldType> libraries[] = {{TLiveLibrary::FireDAC, c.FireDAC},
                                                             {TLiveLibrary::dbExpress, c.dbExpress},
                                                             {TLiveLibrary::Zeos, c.Zeos},
                                                             {TLiveLibrary::SQLdb, c.SQLdb}};
    for (const auto& [library, expected] : libraries) {
        // The field types are compared by name so that a failure shows ftWideString against
        // ftString and not two numbers.
        const TDeclaredFieldType mapped = FieldTypeFromMyType(type, library, true);
        EXPECT_EQ(FieldTypeName(mapped.DataType), FieldTypeName(expected)) << LibraryText(library);
        EXPECT_EQ(mapped.Size, c.Size) << LibraryText(library);
        EXPECT_EQ(mapped.Precision, c.Precision) << LibraryText(library);
    }
}

// The case's Name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Types, MyTypeTest, ::testing::ValuesIn(TypeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The opposite direction to MyTypeTest: that one goes from the cases to the rows, this one from
// the rows to the cases. A row added to the type table without a case fails here, unless
// MySQLOnlyRows lists it. It opens no session.
TEST(MyTypeTableTest, EveryRowIsOneACaseReaches) {
    std::set<std::string> reached;
    for (const TTypeCase& c : TypeCases)
        reached.insert(c.Row);
    for (const TMyTypeRow& row : MyTypeRows())
        EXPECT_TRUE(reached.count(std::string(row.Name)) || MySQLOnlyRows.count(std::string(row.Name)))
            << row.Name << " has no case";
}

// On a connection whose character set is not Unicode, text is narrow and still counted in
// characters.
TEST(MyTypeTableTest, ALatin1ConnectionGivesNarrowText) {
    // The same columns as in MyTypeTest, over a connection that names latin1. c_varchar is
    // ftWideString of 40 there and must be ftString of 40 here: the kind of text follows the
    // connection, the size does not.
    TMySession session(ShopSettings("latin1"));
    EXPECT_FALSE(session.UnicodeConnection());
    const struct {
        const char* Column;
        TFieldType DataType;
        int Size;
    } cases[] = {
        {"c_varchar", ftString, 40}, {"c_char", ftFixedChar, 8}, {"c_text", ftMemo, 0}, {"c_enum", ftString, 7}};
    for (const auto& c : cases) {
        // Passes on what the session itself says about Unicode, unlike MyTypeTest, so the
        // session's answer and the mapping are tested together.
        const TDeclaredFieldType mapped =
            FieldTypeFromMyType(Described(session, c.Column), TLiveLibrary::FireDAC, session.UnicodeConnection());
        EXPECT_EQ(FieldTypeName(mapped.DataType), FieldTypeName(c.DataType)) << c.Column;
        EXPECT_EQ(mapped.Size, c.Size) << c.Column;
    }
}

// A module of the given connection and a query qry that names it, over the server.
struct TMyModule {
    // Both texts must be whole objects with their own line ends, since they are only joined
    // between the module's first line and its end. The data set has to come last, because Describe
    // takes the last child.
    TMyModule(const std::string& connection, const std::string& dataSet) {
        Tree = ParseFormText("object Shop: TDataModule\n" + connection + dataSet + "end\n", "Shop.dfm");
    }
    // Hands over the last child's properties, but not its class, and a finder that starts at the
    // root, through which the query's "= Conn" reaches the component beside it. With connect false
    // the description has to do without the database.
    TLiveFields Describe(bool connect = true) const {
        TLiveOptions options;
        options.Connect = connect;
        return DescribeLiveDataSet(Tree->Children.back().Properties, ConnectionFinderOf(Tree.Root()), "/modules",
                                   options);
    }
    // Owns the objects whose properties Describe passes on. In Module(...).Describe() the
    // temporary module lives to the end of the full expression, so the tree is there for the whole
    // call.
    TFormTree Tree;
};

struct TMyStyle {
    const char* Name;
    const char* Connection; // %S the socket, %P the password
    // The property by which a query names its connection, which is not the same in each library.
    // Module writes it in front of " = Conn".
    const char* ConnectionProperty;
    bool NarrowText; // the library's text is never wide
};

void PrintTo(const TMyStyle& s, std::ostream* out) { *out << s.Name; }

// One shop connection in the spelling of each library. The dbExpress and Zeos texts name no
// character set and are still expected to give wide text; SQLdb names utf8mb4 and is expected to
// give narrow text, so there the library decides and not the character set.
const TMyStyle MyStyles[] = {
    {"FireDac",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'DriverID=MySQL'\n      'Server=%S'\n"
     "      'Database=shop'\n      'User_Name=shop'\n      'Password=%P'\n      'CharacterSet=utf8mb4')\n  end\n",
     "Connection", false},
    {"DbExpress",
     "  object Conn: TSQLConnection\n    DriverName = 'MySQL'\n    LoginPrompt = False\n    Params.Strings = (\n"
     "      'HostName=%S'\n      'Database=shop'\n      'User_Name=shop'\n      'Password=%P')\n  end\n",
     "SQLConnection", false},
    {"Zeos",
     "  object Conn: TZConnection\n    Protocol = 'mariadb-10'\n    HostName = '%S'\n    Database = 'shop'\n"
     "    User = 'shop'\n    Password = '%P'\n  end\n",
     "Connection", false},
    {"SQLdb",
     "  object Conn: TMySQL57Connection\n    DatabaseName = 'shop'\n    HostName = '%S'\n    UserName = 'shop'\n"
     "    Password = '%P'\n    CharSet = 'utf8mb4'\n  end\n",
     "Database", true},
};

class MyLibraryTest : public ::testing::TestWithParam<TMyStyle> {
protected:
    // Writes the style's connection and a query that names it by the style's property. The given
    // lines are put in as they are, so each needs its indentation and a line end. TSomeQuery
    // stands for any class: Describe does not pass the class on.
    TMyModule Module(const std::string& dataSetLines) const {
        return TMyModule(FilledFromMyServer(GetParam().Connection), "  object qry: TSomeQuery\n    " +
                                                                        std::string(GetParam().ConnectionProperty) +
                                                                        " = Conn\n" + dataSetLines + "  end\n");
    }
    // The expected type of a varchar column for this style, so that one list of columns serves all
    // four libraries. Memo does the same for longer text.
    TFieldType Text() const { return GetParam().NarrowText ? ftString : ftWideString; }
    TFieldType Memo() const { return GetParam().NarrowText ? ftMemo : ftWideMemo; }
};

TEST_P(MyLibraryTest, QueryGivesItsResultColumns) {
    // The statement is split over two strings, so the columns come out right only if the lines are
    // joined before the server sees them.
    const TLiveFields fields = Module("    SQL.Strings = (\n      'SELECT id, data, list_type, service,'\n"
                                      "      '  sync_token, username FROM categories')\n")
                                   .Describe();
    // An empty Reason means the columns were read. The assertion comes first, so a failed
    // connection shows its reason and not a list of missing columns.
    ASSERT_EQ(fields.Reason, "");
    const std::vector<TLiveColumn> expected = {{"id", ftInteger, 0},        {"data", Memo(), 0},
                                               {"list_type", Text(), 32},   {"service", Text(), 255},
                                               {"sync_token", Text(), 255}, {"username", Text(), 128}};
    EXPECT_EQ(fields.Columns, expected);
    // Source is text meant to be shown: it has to name the database and the socket, but must not
    // hold the password with which the connection was made.
    EXPECT_EQ(fields.Source.find(TMyServer::Get().ShopPassword), std::string::npos) << fields.Source;
    EXPECT_NE(fields.Source.find("MySQL database 'shop' on '" + TMyServer::Get().Socket + "'"), std::string::npos)
        << fields.Source;
}

TEST_P(MyLibraryTest, QueryWithNamedParameters) {
    // The protocol's own parameter mark is ?, so the names must be replaced before the statement
    // is prepared. :State occurs twice, and ':NotAParameter' stands inside a string literal, where
    // it is plain text; its quotes are doubled because the form's text is itself quoted.
    const TLiveFields fields =
        Module("    SQL.Strings = (\n      'SELECT i.path, i.modified, c.username'\n"
               "      'FROM items i JOIN categories c ON c.id = i.category_id'\n"
               "      'WHERE i.category_id = :CatID AND (i.item_state = :State OR :State IS NULL)'\n"
               "      '  AND i.etag <> '':NotAParameter''')\n")
            .Describe();
    ASSERT_EQ(fields.Reason, "");
    // The same difference as the DateTime case of the type table: dbExpress gives ftTimeStamp for
    // a datetime column, the other three ftDateTime.
    const TFieldType dateTime = std::string(GetParam().Name) == "DbExpress" ? ftTimeStamp : ftDateTime;
    const std::vector<TLiveColumn> expected = {
        {"path", Text(), 255}, {"modified", dateTime, 0}, {"username", Text(), 128}};
    EXPECT_EQ(fields.Columns, expected);
}

TEST_P(MyLibraryTest, TableGivesItsColumnsByItsName) {
    // The plain name, the name with its database and the quoted name must all reach the same
    // table.
    for (const char* name : {"items", "shop.items", "`shop`.`items`"}) {
        const TLiveFields fields = Module(std::string("    TableName = '") + name + "'\n").Describe();
        ASSERT_EQ(fields.Reason, "") << name;
        // Asserted and not just expected, since the next line reads the seventh column by its
        // index and would run past the end of a shorter list.
        ASSERT_EQ(fields.Columns.size(), 9u) << name;
        EXPECT_EQ(fields.Columns[6], (TLiveColumn{"path", Text(), 255})) << name;
    }
    EXPECT_EQ(Module("    TableName = 'nosuch'\n").Describe().Reason, "table 'nosuch' not found");
    // A name is written again quoted, never as SQL: this one is no name at all.
    EXPECT_EQ(Module("    TableName = 'items; DROP TABLE items'\n").Describe().Reason,
              "cannot read the table 'items; DROP TABLE items': not a table's name");
}

// These statements are judged by their text: each gets a reason that names what it is, in place of
// columns.
TEST_P(MyLibraryTest, AStatementThatWritesIsLeftAloneAndWithoutConnectNothingConnects) {
    EXPECT_EQ(Module("    SQL.Strings = ('DELETE FROM items')\n").Describe().Reason,
              "its statement is left alone: a DELETE, not a SELECT");
    EXPECT_EQ(Module("    SQL.Strings = ('/*!40000 DELETE FROM items WHERE */ (SELECT 1)')\n").Describe().Reason,
              "its statement is left alone: a DELETE, not a SELECT");
    // Begins like any SELECT and yet writes a file on the server, so the first word alone cannot
    // decide.
    EXPECT_EQ(Module("    SQL.Strings = ('SELECT * FROM items INTO OUTFILE ''/tmp/items''')\n").Describe().Reason,
              "its statement is left alone: a SELECT ... INTO, which writes, not a SELECT that only reads");
    // Even a statement that only reads gets no connection when Connect is off; the reason names
    // the option that would allow it.
    EXPECT_EQ(Module("    SQL.Strings = ('SELECT 1')\n").Describe(false).Reason,
              "its MySQL database is read only with --connect");
}

INSTANTIATE_TEST_SUITE_P(Libraries, MyLibraryTest, ::testing::ValuesIn(MyStyles),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every failure is one line, comes within the connection timeout, and never shows the password.
struct TFailureCase {
    const char* Name;
    const char* Params; // the FireDAC connection's, %S the socket, %N a socket where no server is
    // A part of the reason and not all of it, because the rest can vary, such as the path of the
    // socket.
    const char* Says;
};

void PrintTo(const TFailureCase& c, std::ostream* out) { *out << c.Name; }

// WrongPassword sends "not-" followed by the real password, so a message that repeated the
// password it was given would be caught by the check for the real one. The user shop has no rights
// on 'nosuch', so the server answers with a denied access and not with an unknown database. 99999
// is a number, but above 65535, the highest port.
const TFailureCase FailureCases[] = {
    {"WrongPassword", "'Server=%S' 'Database=shop' 'User_Name=shop' 'Password=not-%P'",
     "Access denied for user 'shop'@'localhost' (using password: YES)"},
    {"UnknownDatabase", "'Server=%S' 'Database=nosuch' 'User_Name=shop' 'Password=%P'",
     "Access denied for user 'shop'@'localhost' to database 'nosuch'"},
    {"NoServerOnTheSocket", "'Server=%N' 'Database=shop' 'User_Name=shop' 'Password=%P'",
     "Can't connect to local server through socket"},
    {"RefusedPort", "'Server=127.0.0.1' 'Port=1' 'Database=shop' 'User_Name=shop' 'Password=%P'",
     "Can't connect to server on '127.0.0.1'"},
    {"PortNotANumber", "'Server=127.0.0.1' 'Port=99999' 'Database=shop' 'User_Name=shop' 'Password=%P'",
     "the port '99999' is not a number from 1 to 65535"},
};

class MyFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(MyFailureTest, SaysWhyInOneLineWithinTheTimeout) {
    const TFailureCase& c = GetParam();
    // A new folder with no socket in it, so nothing can be listening at the path that %N becomes.
    TTempFolder noServer("brelt-my-none");
    std::string params = c.Params;
    // Each round searches from the start again, so the loop ends only because the path put in does
    // not hold %N itself. FilledFromMyServer then fills %S and %P.
    for (std::size_t at; (at = params.find("%N")) != std::string::npos;)
        params.replace(at, 2, noServer.File("mariadbd.sock"));
    const std::string connection = FilledFromMyServer(
        "  object Conn: TFDConnection\n    Params.Strings = ('DriverID=MySQL' " + params + ")\n  end\n");
    // A steady clock, so that a change of the system's time cannot bend the measurement. The span
    // covers parsing the module as well as the attempt to connect.
    const auto start = std::chrono::steady_clock::now();
    const TLiveFields fields =
        TMyModule(connection, "  object qry: TFDQuery\n    Connection = Conn\n    SQL.Strings = ('SELECT 1')\n  end\n")
            .Describe();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string password = TMyServer::Get().ShopPassword;
    EXPECT_TRUE(fields.Columns.empty());
    // rfind with position 0 can match only at the start, so this checks the prefix. The port that
    // is out of range is reported with the same prefix as the server's refusals.
    EXPECT_EQ(fields.Reason.rfind("cannot connect to MySQL: ", 0), 0u) << fields.Reason;
    EXPECT_NE(fields.Reason.find(c.Says), std::string::npos) << fields.Reason;
    EXPECT_EQ(fields.Reason.find('\n'), std::string::npos) << fields.Reason;
    EXPECT_EQ(fields.Reason.find(password), std::string::npos) << fields.Reason;
    // Three seconds more than the connection timeout, for everything around the attempt itself.
    EXPECT_LT(seconds, TMySession::ConnectTimeoutSeconds + 3.0);
}

INSTANTIATE_TEST_SUITE_P(Connections, MyFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MySessionTest, SessionIsReadOnlyBoundedAndDescribingRunsNothing) {
    TMySession session(ShopSettings());
    EXPECT_TRUE(session.MariaDB());
    // The session's own connection. The @@session values and the refused writes below say
    // something about the session only when they are asked through it.
    MYSQL* handle = session.Handle();
    // A query that calls a function that writes is not even prepared in the read-only
    // transaction; one that reads is prepared, and neither runs.
    try {
        // Preparing has to raise here; if it returns, FAIL ends the test.
        session.DescribeQuery("SELECT bump() AS n");
        FAIL() << "a call of a function that writes was prepared";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "cannot describe the query: Cannot execute statement in a READ ONLY transaction");
    }
    // Gives a column's name although the table is empty, as the count in the next line shows: the
    // description needs no row.
    EXPECT_EQ(session.DescribeQuery("SELECT n FROM visits").at(0).Name, "n");
    EXPECT_EQ(TMyAdmin::FirstValue(handle, "SELECT COUNT(*) FROM visits"), "0");
    // A second connection, as root, to read the server's general log, which shows what really
    // arrived and not what the session says it sent.
    TMyAdmin admin;
    // The log holds the lines of every connection, the admin's own included. The server's thread
    // id narrows it to this session.
    const std::string thread = std::to_string(mysql_thread_id(handle));
    EXPECT_EQ(admin.Value("SELECT COUNT(*) FROM mysql.general_log WHERE thread_id = " + thread +
                          " AND command_type = 'Prepare' AND argument = 'SELECT n FROM visits'"),
              "1");
    // The proof that describing runs nothing: the log has the session's Prepare, found just above,
    // but no Execute. Both counts need the general log to be written to its table.
    EXPECT_EQ(admin.Value("SELECT COUNT(*) FROM mysql.general_log WHERE thread_id = " + thread +
                          " AND command_type = 'Execute'"),
              "0")
        << "a prepared statement was executed";

    EXPECT_EQ(TMyAdmin::FirstValue(handle, "SELECT @@session.tx_read_only"), "1");
    // The server keeps this limit in seconds with six decimals, so the text is "5.000000", while
    // lock_wait_timeout is a whole number. The comparison is of text, so the decimals matter.
    EXPECT_EQ(TMyAdmin::FirstValue(handle, "SELECT @@session.max_statement_time"), "5.000000");
    EXPECT_EQ(TMyAdmin::FirstValue(handle, "SELECT @@session.lock_wait_timeout"), "5");
    // ER_CANT_EXECUTE_IN_READ_ONLY_TRANSACTION
    for (const char* write : {"INSERT INTO visits VALUES (1)", "SELECT bump()", "CREATE TABLE t (n int)"})
        EXPECT_EQ(TMyAdmin::FirstValue(handle, write), "error 1792") << write;
    // Read over the admin's connection, so it confirms from outside the session that none of the
    // refused writes left a row.
    EXPECT_EQ(admin.Value("SELECT COUNT(*) FROM shop.visits"), "0");
}

TEST(MySessionTest, LocalInfileIsNeverAllowed) {
    TMySession session(ShopSettings());
    TTempFolder folder;
    // The file really exists, so the load cannot fail merely for want of it.
    folder.Write("rows.txt", "1\n");
    // Ends the session's transaction before the load. Error 1792, the refusal of a write in a
    // read-only transaction, is not among the codes accepted below, so the test passes only if
    // sending the file is what was refused.
    mysql_query(session.Handle(), "ROLLBACK");
    const std::string load = "LOAD DATA LOCAL INFILE '" + folder.File("rows.txt") + "' INTO TABLE visits";
    EXPECT_NE(mysql_query(session.Handle(), load.c_str()), 0);
    // Taken at once, because the next call on the handle would replace the error number.
    const unsigned refused = mysql_errno(session.Handle());
    // The client's refusal (CR_LOAD_DATA_LOCAL_INFILE_REJECTED) or the server's, told that the
    // client does not send files (ER_NOT_ALLOWED_COMMAND, ER_LOAD_INFILE_CAPABILITY_DISABLED).
    EXPECT_TRUE(refused == 2068 || refused == 1148 || refused == 4166) << mysql_error(session.Handle());
    TMyAdmin admin;
    EXPECT_EQ(admin.Value("SELECT COUNT(*) FROM shop.visits"), "0");
}

TEST(MySessionTest, DescribeRefusesMoreThanOneStatementInOneLine) {
    TMySession session(ShopSettings());
    try {
        // A prepare takes one statement, so the server reports a syntax error at the second. It
        // quotes the text near the error, which here holds a line break; the message must still
        // come out as one line.
        session.DescribeQuery("SELECT 1;\nSELECT 2\nFROM items");
        FAIL() << "two statements were described";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message.rfind("cannot describe the query: You have an error in your SQL syntax", 0), 0u)
            << e.Message;
        EXPECT_EQ(e.Message.find('\n'), std::string::npos) << e.Message;
    }
}

TEST(MyTableNameTest, ANameIsQuotedPartByPartAndAnythingElseIsNoName) {
    // An empty Quoted means that the text is no table name. Each part is quoted on its own, so the
    // dot between parts stays outside the backticks. In `a``b`.c$1 the doubled backtick stands for
    // one inside the name and stays doubled, and the bare c$1 gains its quotes. An empty part, as
    // in "a..b" or "items.", and a quote left open make the whole text no name.
    const struct {
        const char* Name;
        const char* Quoted;
    } cases[] = {
        {"items", "`items`"},
        {"shop.items", "`shop`.`items`"},
        {"`Order Lines`", "`Order Lines`"},
        {"`a``b`.c$1", "`a``b`.`c$1`"},
        {"items; DROP TABLE items", ""},
        {"a..b", ""},
        {"`open", ""},
        {"items.", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedMyTableName(c.Name), c.Quoted) << c.Name;
}

} // namespace
