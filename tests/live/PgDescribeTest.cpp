// The fields of queries and tables on the real PostgreSQL server that the fixture LiveServers
// runs: every row of the type table against what the server describes, parameters, the three
// libraries' connections, every way a connection fails, and a session that cannot write.
#include "platform/db/DatabaseError.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/db/live/PgFieldType.h"
#include "platform/db/live/PgSession.h"
#include "platform/forms/FormParser.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <set>

namespace {

// The host is a folder and not a machine: libpq takes a host that begins with a slash as the
// directory of the server's Unix socket.
TConnectionSettings ShopSettings() {
    TConnectionSettings s;
    s.Driver = TLiveDriver::PostgreSQL;
    s.Host = TPgCluster::Get().Folder;
    s.Database = "shop";
    s.User = "shop";
    s.Password = TPgCluster::Get().ShopPassword;
    return s;
}

// For a numeric type Size holds the scale, so numeric(18, 4) expects 4. For text it is the length,
// and for types without either it is 0.
struct TTypeCase {
    const char* Name;
    const char* Type; // as SQL writes it
    TFieldType DataType;
    int Size;
};

// GoogleTest finds this by the argument's namespace and prints the name in its messages. Without
// it a failed case would be shown as the raw bytes of the struct.
void PrintTo(const TTypeCase& c, std::ostream* out) { *out << c.Name; }

// The numeric cases stand around a border: numeric(18, 4) is still ftBCD, while a nineteenth digit
// or a scale of 6 leads to ftFMTBcd. A varchar without a length becomes a memo because it has no
// size to give. The 38 of uuid is its 36 characters and two braces. Names must be unique, as they
// become the names of the tests.
const TTypeCase TypeCases[] = {
    {"Int2", "int2", TFieldType::ftSmallint, 0},
    {"Int4", "int4", TFieldType::ftInteger, 0},
    {"Int8", "int8", TFieldType::ftLargeint, 0},
    {"Bool", "bool", TFieldType::ftBoolean, 0},
    {"Float4", "float4", TFieldType::ftFloat, 0},
    {"Float8", "float8", TFieldType::ftFloat, 0},
    {"NumericBcd", "numeric(18, 4)", TFieldType::ftBCD, 4},
    {"NumericWide", "numeric(19, 2)", TFieldType::ftFMTBcd, 2},
    {"NumericFineScale", "numeric(10, 6)", TFieldType::ftFMTBcd, 6},
    {"NumericFree", "numeric", TFieldType::ftFMTBcd, 0},
    {"Varchar", "varchar(40)", TFieldType::ftWideString, 40},
    {"VarcharFree", "varchar", TFieldType::ftWideMemo, 0},
    {"Char", "char(8)", TFieldType::ftFixedWideChar, 8},
    {"Text", "text", TFieldType::ftWideMemo, 0},
    {"Name", "name", TFieldType::ftWideString, 63},
    {"Date", "date", TFieldType::ftDate, 0},
    {"Time", "time", TFieldType::ftTime, 0},
    {"Timestamp", "timestamp", TFieldType::ftDateTime, 0},
    {"TimestampTz", "timestamptz", TFieldType::ftDateTime, 0},
    {"Uuid", "uuid", TFieldType::ftGuid, 38},
    {"Bytea", "bytea", TFieldType::ftBlob, 0},
    {"Json", "json", TFieldType::ftWideMemo, 0},
    {"Jsonb", "jsonb", TFieldType::ftWideMemo, 0},
    {"Money", "money", TFieldType::ftCurrency, 0},
    {"Oid", "oid", TFieldType::ftLargeint, 0},
    {"ArrayIsUnknown", "int4[]", TFieldType::ftUnknown, 0},
    {"IntervalIsUnknown", "interval", TFieldType::ftUnknown, 0},
};

class PgTypeTest : public ::testing::TestWithParam<TTypeCase> {};

// A cast of NULL gives a column of the wanted type without a table or data, and it keeps the
// type's modifier. For varchar(40) the server sends 44, the length plus 4 bytes of header, from
// which the mapping has to get back to 40.
TEST_P(PgTypeTest, ServersDescriptionMapsToTheFieldType) {
    const TTypeCase& c = GetParam();
    TPgSession session(ShopSettings());
    const std::vector<TPgColumn> columns = session.DescribeQuery(std::string("SELECT NULL::") + c.Type + " AS c");
    ASSERT_EQ(columns.size(), 1u);
    const TDeclaredFieldType mapped = FieldTypeFromPgType(columns[0].Oid, columns[0].TypeModifier);
    // The types are compared by their names so that a failure shows words instead of enumerator
    // numbers.
    EXPECT_EQ(FieldTypeName(mapped.DataType), FieldTypeName(c.DataType)) << c.Type << " is OID " << columns[0].Oid;
    EXPECT_EQ(mapped.Size, c.Size) << c.Type << " has the modifier " << columns[0].TypeModifier;
}

// GoogleTest allows only letters, digits and underscores here, so a spelling such as "numeric(18,
// 4)" could not serve as the name.
INSTANTIATE_TEST_SUITE_P(Types, PgTypeTest, ::testing::ValuesIn(TypeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// This ties the type table to the cases in both directions. A row added to PgTypeRows without a
// case in TypeCases fails here, and so does a row whose name and OID do not belong together on the
// server.
TEST(PgTypeTableTest, EveryRowIsOneTheServerNamesAndOneTheCasesReach) {
    TPgSession session(ShopSettings());
    // Only OIDs are collected, without modifiers, so the several numeric cases fall together into
    // one entry. A case whose OID has no row, as an unknown type may be, does no harm.
    std::set<unsigned> reached;
    for (const TTypeCase& c : TypeCases)
        reached.insert(session.DescribeQuery(std::string("SELECT NULL::") + c.Type).at(0).Oid);
    for (const TPgTypeRow& row : PgTypeRows()) {
        EXPECT_TRUE(reached.count(row.Oid)) << row.Name << " has no case";
        const std::vector<TPgColumn> named = session.DescribeQuery("SELECT NULL::" + std::string(row.Name));
        EXPECT_EQ(named.at(0).Oid, row.Oid) << row.Name << " is not the type of that OID";
    }
}

// A module of the given connection and a query qry that names it, over the cluster.
struct TPgModule {
    // The data set has to come last and be a single component, because Describe takes the last
    // child of the module. Both texts must end with a line break, or the next line would run into
    // them.
    explicit TPgModule(const std::string& connection, const std::string& dataSet) {
        Tree = ParseFormText("object Shop: TDataModule\n" + connection + dataSet + "end\n", "Shop.dfm");
    }
    // With connect set to false the same module is described as it would be without the switch
    // --connect.
    TLiveFields Describe(bool connect = true) const {
        TLiveOptions options;
        options.Connect = connect;
        // Only the properties of the data set are passed on, not its class. The folder is where a
        // database file would be looked for, and a server connection names no file.
        return DescribeLiveDataSet(Tree->Children.back().Properties, ConnectionFinderOf(Tree.Root()), "/modules",
                                   options);
    }
    TFormTree Tree;
};

// The values are put between quotes without escaping, so none of them may contain a single quote.
// By default the server is the socket folder of the cluster, and a test can point elsewhere to
// make the connection fail.
std::string FireDacConnection(const std::string& database, const std::string& password,
                              const std::string& server = TPgCluster::Get().Folder) {
    return "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=" + database +
           "'\n      'User_Name=shop'\n      'Password=" + password + "'\n      'Server=" + server +
           "'\n      'DriverID=PG')\n    LoginPrompt = False\n  end\n";
}

// It refers to its connection by the property Connection, so it goes with FireDacConnection and
// not with the SQLdb style, which uses Database.
const char* const CategoriesQuery = "  object qry: TFDQuery\n    Connection = Conn\n"
                                    "    SQL.Strings = (\n      'SELECT id, data, list_type, service,'\n"
                                    "      '  sync_token, username FROM categories')\n  end\n";

// The order is that of the select list. One list serves all three libraries, since the way a
// connection is written must not change the fields that come back.
const std::vector<TLiveColumn> CategoryColumns = {
    {"id", TFieldType::ftInteger, 0},
    {"data", TFieldType::ftWideMemo, 0},
    {"list_type", TFieldType::ftWideString, 32},
    {"service", TFieldType::ftWideString, 255},
    {"sync_token", TFieldType::ftWideString, 255},
    {"username", TFieldType::ftWideString, 128},
};

// ConnectionProperty is the property through which the query points to its connection. It is kept
// with the style because SQLdb calls it Database where the other two say Connection.
struct TPgStyle {
    const char* Name;
    const char* Connection; // %F the socket's folder, %P the password
    const char* ConnectionProperty;
};

void PrintTo(const TPgStyle& s, std::ostream* out) { *out << s.Name; }

// The placeholders stay in the text until a test runs, since the folder and password come from the
// running cluster. The port in the Zeos style matters even with a folder as host, because it is
// part of the socket file's name.
const TPgStyle PgStyles[] = {
    {"FireDac",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop'\n      'User_Name=shop'\n"
     "      'Password=%P'\n      'Server=%F'\n      'DriverID=PG')\n  end\n",
     "Connection"},
    {"SQLdb",
     "  object Conn: TPQConnection\n    DatabaseName = 'shop'\n    HostName = '%F'\n    UserName = 'shop'\n"
     "    Password = '%P'\n  end\n",
     "Database"},
    {"Zeos",
     "  object Conn: TZConnection\n    Protocol = 'postgresql-9'\n    HostName = '%F'\n    Port = 5432\n"
     "    Database = 'shop'\n    User = 'shop'\n    Password = '%P'\n  end\n",
     "Connection"},
};

class PgLibraryTest : public ::testing::TestWithParam<TPgStyle> {
protected:
    // TSomeQuery belongs to none of the libraries: the description works from the properties, so
    // any class name will do. The lines passed in must bring their own indentation and a final
    // line break.
    TPgModule Module(const std::string& dataSetLines) const {
        return TPgModule(FilledFromCluster(GetParam().Connection), "  object qry: TSomeQuery\n    " +
                                                                       std::string(GetParam().ConnectionProperty) +
                                                                       " = Conn\n" + dataSetLines + "  end\n");
    }
};

TEST_P(PgLibraryTest, QueryGivesItsResultColumns) {
    const TLiveFields fields = Module("    SQL.Strings = (\n      'SELECT id, data, list_type, service,'\n"
                                      "      '  sync_token, username FROM categories')\n")
                                   .Describe();
    // The reason is asserted before the columns, so that a failed description stops with its cause
    // and not with an empty list.
    ASSERT_EQ(fields.Reason, "");
    EXPECT_EQ(fields.Columns, CategoryColumns);
    // Two checks are needed: the absence of the password alone would also hold for a source that
    // says nothing about it, so the mask has to be there too.
    EXPECT_EQ(fields.Source.find(TPgCluster::Get().ShopPassword), std::string::npos) << fields.Source;
    EXPECT_NE(fields.Source.find("password ***"), std::string::npos) << fields.Source;
}

// PostgreSQL itself knows only numbered parameters such as $1, so the names have to be translated
// before the query is described. State occurs twice on purpose: ":State IS NULL" alone gives the
// server nothing to infer a type from, while the comparison with item_state does. No values are
// given.
TEST_P(PgLibraryTest, QueryWithNamedParameters) {
    const TLiveFields fields =
        Module("    SQL.Strings = (\n      'SELECT i.path, i.modified, c.username'\n"
               "      'FROM items i JOIN categories c ON c.id = i.category_id'\n"
               "      'WHERE i.category_id = :CatID AND (i.item_state = :State OR :State IS NULL)')\n")
            .Describe();
    ASSERT_EQ(fields.Reason, "");
    const std::vector<TLiveColumn> expected = {{"path", TFieldType::ftWideString, 255},
                                               {"modified", TFieldType::ftDateTime, 0},
                                               {"username", TFieldType::ftWideString, 128}};
    EXPECT_EQ(fields.Columns, expected);
}

// The name has a schema and a quoted part with a space and capitals, so it must be split by SQL's
// rules and not just at blanks. For amount the 2 is the scale and the 12 the precision.
TEST_P(PgLibraryTest, TableGivesItsColumnsByItsSqlName) {
    const TLiveFields fields = Module("    TableName = 'sales.\"Order Lines\"'\n").Describe();
    ASSERT_EQ(fields.Reason, "");
    const std::vector<TLiveColumn> expected = {{"line_no", TFieldType::ftSmallint, 0},
                                               {"amount", TFieldType::ftBCD, 2, 12},
                                               {"note", TFieldType::ftWideString, 20}};
    EXPECT_EQ(fields.Columns, expected);
    EXPECT_EQ(Module("    TableName = 'nosuch'\n").Describe().Reason, "table 'nosuch' not found");
    EXPECT_EQ(Module("    SQL.Strings = ('SELECT etag2 FROM items')\n").Describe().Reason,
              "the query does not prepare: column \"etag2\" does not exist");
    // A name is a bound value, never SQL: this one is just a name that no table has.
    EXPECT_EQ(Module("    TableName = 'items; DROP TABLE items'\n").Describe().Reason.rfind("cannot read the table", 0),
              0u);
}

// The DELETE is turned down although connecting is allowed. The plain SELECT would be described if
// it were, so its reason can only come from the switch.
TEST_P(PgLibraryTest, NonSelectIsLeftAloneAndWithoutConnectNothingConnects) {
    EXPECT_EQ(Module("    SQL.Strings = ('DELETE FROM items')\n").Describe().Reason,
              "its statement is left alone: a DELETE, not a SELECT");
    EXPECT_EQ(Module("    SQL.Strings = ('SELECT 1')\n").Describe(false).Reason,
              "its PostgreSQL database is read only with --connect");
}

INSTANTIATE_TEST_SUITE_P(Libraries, PgLibraryTest, ::testing::ValuesIn(PgStyles),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every failure is one line, comes within the connection timeout, and never shows the password.
struct TFailureCase {
    const char* Name;
    // This is a string and not a pointer like its neighbours, because the text is put together at
    // run time from the password and, in one case, a port.
    std::string Connection;
    // A fragment of the message from libpq or the server, which may stand anywhere in the reason.
    const char* Says;
};

// The names are kept apart from the cases because GoogleTest needs them when it registers the
// tests, while the cases need a running cluster and a listener. The order must be that of the
// cases in the test body.
const char* const FailureNames[] = {"WrongPassword", "UnknownDatabase", "NoServerOnTheSocket", "RefusedPort",
                                    "ServerThatNeverAnswers"};

std::string FailureName(const ::testing::TestParamInfo<int>& info) { return FailureNames[info.param]; }

// The parameter is an index, since the cases themselves can only be built inside the test.
class PgFailureTest : public ::testing::TestWithParam<int> {};

TEST_P(PgFailureTest, SaysWhyInOneLineWithinTheTimeout) {
    // The folder stays empty, so libpq finds no socket file in it. The listener must live until
    // Describe returns, or its port would refuse the connection instead of keeping it waiting.
    TTempFolder noServer("brelt-pg-none");
    const TSilentListener silent;
    const std::string password = TPgCluster::Get().ShopPassword;
    const TFailureCase cases[] = {
        {"WrongPassword", FireDacConnection("shop", "not-" + password),
         "password authentication failed for user \"shop\""},
        {"UnknownDatabase", FireDacConnection("nosuch", password), "database \"nosuch\" does not exist"},
        {"NoServerOnTheSocket", FireDacConnection("shop", password, noServer.Path().string()),
         "No such file or directory"},
        {"RefusedPort",
         "  object Conn: TFDConnection\n    Params.Strings = ('DriverID=PG' 'Database=shop' "
         "'Server=127.0.0.1'"
         " 'Port=1' 'User_Name=shop' 'Password=" +
             password + "')\n  end\n",
         "Connection refused"},
        // The connection is taken in, and then nothing answers: only the timeout ends the wait.
        {"ServerThatNeverAnswers",
         "  object Conn: TFDConnection\n    Params.Strings = ('DriverID=PG' 'Database=shop' "
         "'Server=127.0.0.1' 'Port=" +
             std::to_string(silent.Port()) + "' 'User_Name=shop' 'Password=" + password + "')\n  end\n",
         "timeout expired"},
    };
    const TFailureCase& c = cases[GetParam()];
    // Guards the pairing of the two lists: if one is reordered alone, the test stops here instead
    // of reporting under a wrong name.
    ASSERT_STREQ(c.Name, FailureNames[GetParam()]);
    const auto start = std::chrono::steady_clock::now();
    const TLiveFields fields = TPgModule(c.Connection, CategoriesQuery).Describe();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(fields.Columns.empty());
    EXPECT_EQ(fields.Reason.rfind("cannot connect to PostgreSQL: ", 0), 0u) << fields.Reason;
    EXPECT_NE(fields.Reason.find(c.Says), std::string::npos) << fields.Reason;
    // The messages of libpq end with a line break and can run over several lines, so they have to
    // be joined before they become a reason.
    EXPECT_EQ(fields.Reason.find('\n'), std::string::npos) << fields.Reason;
    // This also covers the wrong password, which is "not-" followed by the real one and so
    // contains it.
    EXPECT_EQ(fields.Reason.find(password), std::string::npos) << fields.Reason;
    // The three seconds on top leave room for a slow machine. A wait without a timeout would go
    // far beyond them.
    EXPECT_LT(seconds, TPgSession::ConnectTimeoutSeconds + 3.0);
}

// Range leaves out its end, so this gives 0 to 4, one index for each name. A new case needs a new
// name and a higher end.
INSTANTIATE_TEST_SUITE_P(Connections, PgFailureTest, ::testing::Range(0, 5), FailureName);

TEST(PgSessionTest, SessionRefusesToWriteAndDescribingRunsNothing) {
    TPgSession session(ShopSettings());
    // The query calls a function that writes: described, it has not run.
    EXPECT_EQ(session.DescribeQuery("SELECT bump() AS n").at(0).Name, "n");
    // The count goes through the raw handle, since the session class is used here only to
    // describe. Reading is still allowed, and an empty table shows that describing bump() did not
    // call it.
    PGresult* counted = PQexec(session.Handle(), "SELECT count(*) FROM visits");
    ASSERT_EQ(PQresultStatus(counted), PGRES_TUPLES_OK);
    EXPECT_STREQ(PQgetvalue(counted, 0, 0), "0");
    // The value compared above points into the result, so the result is cleared only after it has
    // been read.
    PQclear(counted);

    // The writes take three forms: a plain INSERT, one hidden in a function behind a SELECT, and a
    // change of the schema. The second shows that looking at the first word would not be enough;
    // the session itself has to refuse.
    for (const char* write : {"INSERT INTO visits VALUES (1)", "SELECT bump()", "CREATE TABLE t (n int)"}) {
        PGresult* result = PQexec(session.Handle(), write);
        EXPECT_EQ(PQresultStatus(result), PGRES_FATAL_ERROR) << write;
        // The field is null when the result carries no such error, and the empty string then
        // stands for it in the comparison. 25006 is PostgreSQL's code for a write in a read-only
        // transaction.
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        EXPECT_STREQ(state != nullptr ? state : "", "25006") << write << ": " << PQresultErrorMessage(result);
        PQclear(result);
    }
}

// Both statements are harmless reads, so the refusal is about their number alone. The second half
// of the message is the server's own.
TEST(PgSessionTest, DescribeRefusesMoreThanOneStatement) {
    TPgSession session(ShopSettings());
    try {
        session.DescribeQuery("SELECT 1; SELECT 2");
        // Without this line the test would pass when nothing is thrown.
        FAIL() << "two statements were described";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "cannot describe the query: cannot insert multiple commands into a prepared statement");
    }
}

// Without a password in the module, libpq's own ways give it: the environment, the password file.
class PgLibpqWaysTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so a variable left behind would reach the
    // tests that follow. TearDown also runs after a failed assertion.
    void TearDown() override {
        unsetenv("PGPASSWORD");
        unsetenv("PGPASSFILE");
    }
    // The connection has no Password line at all, which leaves the choice of a password to libpq.
    TLiveFields DescribeWithoutPassword() const {
        const std::string connection = "  object Conn: TPQConnection\n    DatabaseName = 'shop'\n    HostName = '" +
                                       TPgCluster::Get().Folder + "'\n    UserName = 'shop'\n  end\n";
        return TPgModule(connection, "  object qry: TSQLQuery\n    Database = Conn\n    SQL.Strings = ('SELECT id FROM "
                                     "items')\n  end\n")
            .Describe();
    }
};

TEST_F(PgLibpqWaysTest, PasswordFromTheEnvironment) {
    // A path that does not exist keeps a password file in the user's home directory from answering
    // instead.
    setenv("PGPASSFILE", "/nonexistent", 1);
    // The first attempt has to fail: it proves that the server asks for a password, without which
    // the success below would show nothing.
    EXPECT_NE(DescribeWithoutPassword().Reason, "");
    setenv("PGPASSWORD", TPgCluster::Get().ShopPassword.c_str(), 1);
    EXPECT_EQ(DescribeWithoutPassword().Reason, "");
}

TEST_F(PgLibpqWaysTest, PasswordFromThePasswordFile) {
    TTempFolder folder;
    // The parts are host, port, database, user and password. The stars match any host and port, so
    // the line also fits a connection through the socket.
    folder.Write("pgpass", "*:*:shop:shop:" + TPgCluster::Get().ShopPassword + "\n");
    // On Unix libpq ignores a password file that the group or others can access, so the mode must
    // be set before connecting.
    chmod(folder.File("pgpass").c_str(), 0600);
    setenv("PGPASSFILE", folder.File("pgpass").c_str(), 1);
    const TLiveFields fields = DescribeWithoutPassword();
    EXPECT_EQ(fields.Reason, "");
    EXPECT_EQ(fields.Columns.size(), 1u);
}

} // namespace
