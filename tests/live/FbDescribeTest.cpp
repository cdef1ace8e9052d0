// The fields of queries and tables on the real Firebird server that the fixture FbServer runs,
// and on a database file through the embedded engine: every row of the type table against what
// the server describes, for each library; parameters; the five libraries' connections; every
// way a connection fails; and statements that are described and never run.
#include "platform/db/DatabaseError.h"
#include "platform/db/live/FbFieldType.h"
#include "platform/db/live/FbSession.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/forms/FormParser.h"
#include "tests/live/FbTestSupport.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/SilentListener.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace {

// Host is set, so the client goes over the network to the fixture's server; without a host the
// name would be taken as a file for the embedded engine. The character set is a parameter because
// it decides how the server describes text columns.
TConnectionSettings ShopSettings(const std::string& characterSet = "UTF8") {
    TConnectionSettings s;
    s.Driver = TLiveDriver::Firebird;
    s.Host = "127.0.0.1";
    s.Port = TFbServer::Get().Port;
    s.Database = "shop";
    s.User = "SHOP";
    s.Password = TFbServer::Get().ShopPassword;
    s.CharacterSet = characterSet;
    return s;
}

// Size and precision stay 0 for types that have none. For text Size counts characters. For a
// decimal type it is the number of digits after the point, and Precision is the number of all
// digits: NUMERIC(9, 3) is {ftBCD, 3, 9}.
struct TExpected {
    TFieldType DataType;
    int Size = 0;
    int Precision = 0;
};

// A column of ALL_TYPES (or an expression) as each library maps it: FireDAC, dbExpress, IBX,
// Zeos, SQLdb.
struct TTypeCase {
    const char* Name;
    // Put into the SELECT as it stands, which is why an expression works as well as a column's
    // name.
    const char* Column;
    const char* CharacterSet; // the connection's
    // The row of the type table this case stands for. It is not compared with what the server
    // says; the test that looks for rows without a case reads it.
    TFbTypeKind Row;
    // Indexed by the numeric value of TLiveLibrary, so the entries must keep that enum's order.
    std::array<TExpected, FbLibraryCount> ByLibrary;
};

void PrintTo(const TTypeCase& c, std::ostream* out) { *out << c.Name; }

using enum TFieldType;

// For types that each library maps alike. The five entries are written out: with a larger
// FbLibraryCount this would still compile, and the new library would be expected to give the type
// with value 0, so an entry has to be added here by hand.
constexpr std::array<TExpected, FbLibraryCount> Same(TFieldType type, int size = 0, int precision = 0) {
    return {TExpected{type, size, precision}, TExpected{type, size, precision}, TExpected{type, size, precision},
            TExpected{type, size, precision}, TExpected{type, size, precision}};
}

// The decimals show where the mapping turns: with 1, 2 or 3 digits after the point dbExpress gives
// ftFMTBcd and the others ftBCD, while with 6 all five give ftFMTBcd. Text depends on the
// connection too: t_latin_varchar is ftString without a character set and wide over UTF8, except
// in SQLdb, which keeps ftString. Its size is 20 both times, although a character in UTF8 may take
// up to four bytes, so a length in bytes must not reach Size.
const TTypeCase TypeCases[] = {
    {"Smallint", "t_smallint", "UTF8", TFbTypeKind::Smallint, Same(ftSmallint)},
    {"Integer", "t_integer", "UTF8", TFbTypeKind::Integer, Same(ftInteger)},
    {"Bigint", "t_bigint", "UTF8", TFbTypeKind::Bigint, Same(ftLargeint)},
    {"Float", "t_float", "UTF8", TFbTypeKind::Float, {{{ftSingle}, {ftFloat}, {ftFloat}, {ftFloat}, {ftFloat}}}},
    {"Double", "t_double", "UTF8", TFbTypeKind::Double, Same(ftFloat)},
    {"Numeric",
     "t_numeric",
     "UTF8",
     TFbTypeKind::Numeric,
     {{{ftBCD, 2, 12}, {ftFMTBcd, 2, 12}, {ftBCD, 2, 12}, {ftBCD, 2, 12}, {ftBCD, 2, 12}}}},
    {"NumericSmall",
     "t_numeric_small",
     "UTF8",
     TFbTypeKind::Numeric,
     {{{ftBCD, 1, 4}, {ftFMTBcd, 1, 4}, {ftBCD, 1, 4}, {ftBCD, 1, 4}, {ftBCD, 1, 4}}}},
    {"NumericFineScale", "t_numeric_fine", "UTF8", TFbTypeKind::Numeric, Same(ftFMTBcd, 6, 10)},
    // No column declares an expression's precision: its storage's digits stand for it.
    {"NumericExpression",
     "CAST(t_integer AS NUMERIC(9, 3))",
     "UTF8",
     TFbTypeKind::Numeric,
     {{{ftBCD, 3, 9}, {ftFMTBcd, 3, 9}, {ftBCD, 3, 9}, {ftBCD, 3, 9}, {ftBCD, 3, 9}}}},
    {"CharUtf8",
     "t_char",
     "UTF8",
     TFbTypeKind::Char,
     {{{ftFixedWideChar, 8}, {ftFixedWideChar, 8}, {ftWideString, 8}, {ftWideString, 8}, {ftFixedChar, 8}}}},
    {"VarcharUtf8",
     "t_varchar",
     "UTF8",
     TFbTypeKind::Varchar,
     {{{ftWideString, 40}, {ftWideString, 40}, {ftWideString, 40}, {ftWideString, 40}, {ftString, 40}}}},
    {"TextUtf8",
     "t_text",
     "UTF8",
     TFbTypeKind::TextBlob,
     {{{ftWideMemo}, {ftWideMemo}, {ftWideMemo}, {ftWideMemo}, {ftMemo}}}},
    // A column of one byte a character, read without a character set of the connection's.
    {"CharOneByte",
     "t_latin_char",
     "",
     TFbTypeKind::Char,
     {{{ftFixedChar, 6}, {ftFixedChar, 6}, {ftString, 6}, {ftString, 6}, {ftFixedChar, 6}}}},
    {"VarcharOneByte", "t_latin_varchar", "", TFbTypeKind::Varchar, Same(ftString, 20)},
    {"TextOneByte", "t_latin_text", "", TFbTypeKind::TextBlob, Same(ftMemo)},
    // The same column read through a UTF8 connection is text in UTF8.
    {"VarcharOneByteOverUtf8",
     "t_latin_varchar",
     "UTF8",
     TFbTypeKind::Varchar,
     {{{ftWideString, 20}, {ftWideString, 20}, {ftWideString, 20}, {ftWideString, 20}, {ftString, 20}}}},
    {"Blob", "t_blob", "UTF8", TFbTypeKind::Blob, Same(ftBlob)},
    {"Date", "t_date", "UTF8", TFbTypeKind::Date, Same(ftDate)},
    {"Time", "t_time", "UTF8", TFbTypeKind::Time, Same(ftTime)},
    {"Timestamp",
     "t_timestamp",
     "UTF8",
     TFbTypeKind::Timestamp,
     {{{ftTimeStamp}, {ftTimeStamp}, {ftDateTime}, {ftDateTime}, {ftDateTime}}}},
    {"Boolean", "t_boolean", "UTF8", TFbTypeKind::Boolean, Same(ftBoolean)},
};

class FbTypeTest : public ::testing::TestWithParam<TTypeCase> {};

TEST_P(FbTypeTest, ServersDescriptionMapsToEachLibrarysFieldType) {
    const TTypeCase& c = GetParam();
    // Each case attaches anew, because the character set belongs to the connection and cannot be
    // changed for a single query.
    TFbSession session(ShopSettings(c.CharacterSet));
    const TFbStatement described = session.DescribeQuery(std::string("SELECT ") + c.Column + " FROM all_types");
    // The column is read by index below, so a description without exactly one column ends the
    // test.
    ASSERT_EQ(described.Columns.size(), 1u);
    const TFbColumnType& type = described.Columns[0].Type;
    // One description from the server is mapped five times, since the library matters for the
    // mapping and not for what is asked of the server. The checks in the loop are EXPECT, so one
    // wrong library does not hide the others.
    for (std::size_t library = 0; library < FbLibraryCount; ++library) {
        const TLiveLibrary named = static_cast<TLiveLibrary>(library);
        const TDeclaredFieldType mapped = FieldTypeFromFbType(type, named);
        const TExpected& expected = c.ByLibrary[library];
        // Names are compared instead of enum values to make a failure readable; the server's raw
        // type numbers are added because the mapping starts from them.
        EXPECT_EQ(FieldTypeName(mapped.DataType), FieldTypeName(expected.DataType))
            << LibraryText(named) << ": SQL type " << type.SqlType << " subtype " << type.SubType << " character set "
            << type.CharacterSet;
        EXPECT_EQ(mapped.Size, expected.Size) << LibraryText(named) << ": length " << type.Length;
        EXPECT_EQ(mapped.Precision, expected.Precision) << LibraryText(named);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, FbTypeTest, ::testing::ValuesIn(TypeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FbTypeTableTest, EveryRowHasACaseAndAnArrayIsUnknown) {
    // Collects the kinds the cases claim and then goes through the table itself, so a row added to
    // the table without a case here fails by its name.
    std::set<TFbTypeKind> reached;
    for (const TTypeCase& c : TypeCases)
        reached.insert(c.Row);
    for (const TFbTypeRow& row : FbTypeRows())
        EXPECT_TRUE(reached.count(row.Kind)) << row.Name << " has no case";
    // An array column can be described but has no field type. It must come out as ftUnknown and
    // not as the type of its elements.
    TFbSession session(ShopSettings());
    const TFbStatement described = session.DescribeQuery("SELECT t_array FROM all_types");
    EXPECT_EQ(FieldTypeName(FieldTypeFromFbType(described.Columns.at(0).Type, TLiveLibrary::FireDAC).DataType),
              "ftUnknown");
}

// How each library writes a connection to the server, and how its queries name it.
struct TFbStyle {
    // One way of writing the same connection, together with the query class that uses it.
    const char* Name;
    const char* Connection; // %N the port, %P the password
    const char* QueryClass;
    // The name of the query's property that points to the connection; it differs between the
    // libraries.
    const char* ConnectionProperty;
    bool Wide; // whether its text of UTF8 is wide
};

void PrintTo(const TFbStyle& s, std::ostream* out) { *out << s.Name; }

const TFbStyle FbStyles[] = {
    {"FireDac",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'DriverID=FB'\n      'Database=shop'\n"
     "      'Server=127.0.0.1'\n      'Port=%N'\n      'User_Name=SHOP'\n      'Password=%P'\n"
     "      'CharacterSet=UTF8')\n    LoginPrompt = False\n  end\n",
     "TFDQuery", "Connection", true},
    {"DbExpress",
     "  object Conn: TSQLConnection\n    ConnectionName = 'FBConnection'\n    DriverName = 'Firebird'\n"
     "    LoginPrompt = False\n    Params.Strings = (\n      'DriverName=Firebird'\n"
     "      'Database=127.0.0.1/%N:shop'\n      'User_Name=SHOP'\n      'Password=%P'\n"
     "      'ServerCharSet=UTF8')\n  end\n",
     "TSQLQuery", "SQLConnection", true},
    {"IBX",
     "  object Conn: TIBDatabase\n    DatabaseName = '127.0.0.1/%N:shop'\n    Params.Strings = (\n"
     "      'user_name=SHOP'\n      'password=%P'\n      'lc_ctype=UTF8')\n    LoginPrompt = False\n"
     "    DefaultTransaction = IBTransaction1\n  end\n",
     "TIBQuery", "Database", true},
    {"Zeos",
     "  object Conn: TZConnection\n    ControlsCodePage = cCP_UTF16\n    ClientCodepage = 'UTF8'\n"
     "    Protocol = 'firebird-3.0'\n    HostName = '127.0.0.1'\n    Port = %N\n    Database = 'shop'\n"
     "    User = 'SHOP'\n    Password = '%P'\n  end\n",
     "TZQuery", "Connection", true},
    {"SQLdb",
     "  object Conn: TIBConnection\n    Connected = False\n    LoginPrompt = False\n    DatabaseName = 'shop'\n"
     "    KeepConnection = False\n    Password = '%P'\n    UserName = 'SHOP'\n    HostName = '127.0.0.1'\n"
     "    CharSet = 'UTF8'\n    Params.Strings = ('port=%N')\n  end\n",
     "TSQLQuery", "Database", false},
};

class FbLibraryTest : public ::testing::TestWithParam<TFbStyle> {
protected:
    // Builds a module of two components, the connection as this library writes it and one dataset,
    // and describes the dataset. The given lines go into the dataset unchanged, so they need their
    // own indentation and newlines. The dataset must stay the last component, because it is
    // fetched as the last child. With connect false the same module is described without leave to
    // connect.
    TLiveFields Describe(const std::string& dataSetLines, bool connect = true) const {
        const TFormTree tree =
            ParseFormText("object Shop: TDataModule\n" + FilledFromFbServer(GetParam().Connection) +
                              "  object qry: " + GetParam().QueryClass + "\n    " + GetParam().ConnectionProperty +
                              " = Conn\n" + dataSetLines + "  end\nend\n",
                          "Shop.dfm");
        TLiveOptions options;
        options.Connect = connect;
        return DescribeLiveDataSet(tree->Children.back().Properties, ConnectionFinderOf(tree.Root()), "/modules",
                                   options);
    }
    // The type expected for a UTF8 text column: wide in four libraries, plain in SQLdb, in line
    // with the type cases above.
    TFieldType Text() const { return GetParam().Wide ? ftWideString : ftString; }
    TFieldType Memo() const { return GetParam().Wide ? ftWideMemo : ftMemo; }
};

TEST_P(FbLibraryTest, QueryGivesItsResultColumns) {
    // Firebird turns unquoted names into capitals, so list_type comes back as LIST_TYPE. The
    // statement is spread over two strings to check that the lines are joined before they are
    // sent. Columns are compared in the order of the SELECT.
    const TLiveFields fields = Describe("    SQL.Strings = (\n      'SELECT id, data, list_type, service,'\n"
                                        "      '  sync_token, username FROM categories')\n");
    ASSERT_EQ(fields.Reason, "");
    const std::vector<TLiveColumn> expected = {{"ID", ftInteger, 0},        {"DATA", Memo(), 0},
                                               {"LIST_TYPE", Text(), 32},   {"SERVICE", Text(), 255},
                                               {"SYNC_TOKEN", Text(), 255}, {"USERNAME", Text(), 128}};
    EXPECT_EQ(fields.Columns, expected);
    // Source describes where the fields came from. It may say that a password is set but must not
    // contain it.
    EXPECT_EQ(fields.Source.find(TFbServer::Get().ShopPassword), std::string::npos) << fields.Source;
    EXPECT_NE(fields.Source.find("password ***"), std::string::npos) << fields.Source;
}

TEST_P(FbLibraryTest, NamedParametersAreDescribedByTheirNames) {
    // The quoted alias keeps its case and gives "Path", whereas c.username gives USERNAME.
    // Parameters are named as the query writes them, :CatID as CatID, and take their types from
    // the columns they are compared with: category_id makes it an integer, item_state a text of
    // 32.
    const TLiveFields fields =
        Describe("    SQL.Strings = (\n      'SELECT i.path AS \"Path\", c.username'\n"
                 "      'FROM items i JOIN categories c ON c.id = i.category_id'\n"
                 "      'WHERE i.category_id = :CatID AND (i.item_state = :State OR :State IS NULL)')\n");
    ASSERT_EQ(fields.Reason, "");
    const std::vector<TLiveColumn> columns = {{"Path", Text(), 255}, {"USERNAME", Text(), 128}};
    EXPECT_EQ(fields.Columns, columns);
    // One ? for each place a name stands, as Firebird numbers them; a ? IS NULL has no type.
    const std::vector<TLiveColumn> parameters = {
        {"CatID", ftInteger, 0}, {"State", Text(), 32}, {"State", ftUnknown, 0}};
    EXPECT_EQ(fields.Parameters, parameters);
}

TEST_P(FbLibraryTest, TableGivesItsColumnsByItsSqlName) {
    // Written in small letters and found as ITEMS, because an unquoted name is folded to capitals
    // as in SQL.
    const TLiveFields fields = Describe("    TableName = 'items'\n");
    ASSERT_EQ(fields.Reason, "");
    // Must hold before the column at index 6 is read.
    ASSERT_EQ(fields.Columns.size(), 9u);
    EXPECT_EQ(fields.Columns[6], (TLiveColumn{"PATH", Text(), 255}));
    EXPECT_EQ(Describe("    TableName = 'nosuch'\n").Reason, "table 'nosuch' not found");
    // Quoted, a name is read as written, and no table is called so.
    EXPECT_EQ(Describe("    TableName = '\"items\"'\n").Reason, "table '\"items\"' not found");
    // A name is a bound value, never SQL.
    EXPECT_EQ(Describe("    TableName = 'items; DELETE FROM items'\n").Reason,
              "table 'items; DELETE FROM items' not found");
}

TEST_P(FbLibraryTest, WritingStatementsAreLeftAloneAndWithoutConnectNothingConnects) {
    // These statements are turned away by their first word: the reason says "an EXECUTE" and not
    // "an EXECUTE PROCEDURE", which is how the server names it when a session is asked directly.
    // Connecting is allowed here, so it is the kind of statement that stops them.
    EXPECT_EQ(Describe("    SQL.Strings = ('UPDATE items SET etag = NULL')\n").Reason,
              "its statement is left alone: an UPDATE, not a SELECT");
    EXPECT_EQ(Describe("    SQL.Strings = ('INSERT INTO visits VALUES (1)')\n").Reason,
              "its statement is left alone: an INSERT, not a SELECT");
    EXPECT_EQ(Describe("    SQL.Strings = ('EXECUTE PROCEDURE bump')\n").Reason,
              "its statement is left alone: an EXECUTE, not a SELECT");
    // A plain SELECT that could be described; what holds it back is just that connect is false.
    EXPECT_EQ(Describe("    SQL.Strings = ('SELECT 1 FROM rdb$database')\n", false).Reason,
              "its Firebird database is read only with --connect");
}

INSTANTIATE_TEST_SUITE_P(Libraries, FbLibraryTest, ::testing::ValuesIn(FbStyles),
                         [](const auto& info) { return std::string(info.param.Name); });

// IBX's own datasets: a TIBDataSet's fields come from its SelectSQL, never from the statements
// that write; a TIBTable's from its table.
TEST(FbIbxDataSetTest, SelectSqlAndTableName) {
    // Filled in before the module is put together, so the statements below, which contain colons
    // and names of their own, are not touched by the replacement.
    const std::string connection =
        FilledFromFbServer("  object Db: TIBDatabase\n    DatabaseName = '127.0.0.1/%N:shop'\n"
                           "    Params.Strings = ('user_name=SHOP' 'password=%P' 'lc_ctype=UTF8')\n  end\n");
    const TFormTree tree = ParseFormText(
        "object Shop: TDataModule\n" + connection +
            "  object dsItems: TIBDataSet\n    Database = Db\n"
            "    SelectSQL.Strings = ('SELECT id, etag FROM items WHERE id = :ID')\n"
            "    ModifySQL.Strings = ('UPDATE items SET etag = :etag WHERE id = :OLD_ID')\n  end\n"
            "  object tblCategories: TIBTable\n    Database = Db\n    TableName = 'CATEGORIES'\n  end\nend\n",
        "Shop.dfm");
    TLiveOptions options;
    options.Connect = true;
    const TConnectionFinder finder = ConnectionFinderOf(tree.Root());
    // The children stand in the order they are written: the connection is 0, the TIBDataSet 1 and
    // the TIBTable 2. Two columns come back, as SelectSQL asks; the UPDATE in ModifySQL takes no
    // part, or the dataset would be refused as a writing statement.
    const TLiveFields dataSet = DescribeLiveDataSet(tree->Children[1].Properties, finder, "/m", options);
    ASSERT_EQ(dataSet.Reason, "");
    EXPECT_EQ(dataSet.Columns, (std::vector<TLiveColumn>{{"ID", ftInteger, 0}, {"ETAG", ftWideString, 64}}));
    const TLiveFields table = DescribeLiveDataSet(tree->Children[2].Properties, finder, "/m", options);
    ASSERT_EQ(table.Reason, "");
    EXPECT_EQ(table.Columns.size(), 6u);
}

// What the server says of a statement that is prepared: a write is refused, and nothing runs.
TEST(FbSessionTest, ServerReadsTheStatementsKindAndNothingRuns) {
    // The two counts are what the statements below would change if one of them ran: bump and the
    // INSERT concern visits, the UPDATE and the DELETE concern the items that have an etag. They
    // are taken before and compared at the end.
    const std::string visits = "SELECT count(*) FROM visits";
    const std::string etags = "SELECT count(*) FROM items WHERE etag IS NOT NULL";
    const std::string visitsBefore = FbScalar(visits);
    const std::string etagsBefore = FbScalar(etags);
    TFbSession session(ShopSettings());
    // A selectable procedure that writes when it runs: described, it has not run.
    EXPECT_EQ(session.DescribeQuery("SELECT n FROM bump").Columns.at(0).Name, "N");
    // Rows are locked only when such a statement runs.
    EXPECT_EQ(session.DescribeQuery("SELECT id FROM items FOR UPDATE WITH LOCK").Columns.at(0).Name, "ID");
    // Only the first pair spells out its type; the list takes its element type from it and the
    // others are converted. All four statements go through the same session, so this also shows
    // that a refused statement leaves the session usable.
    for (const auto& [statement, says] :
         {std::pair<const char*, const char*>{"UPDATE items SET etag = NULL", "an UPDATE"},
          {"DELETE FROM items", "a DELETE"},
          {"EXECUTE PROCEDURE bump", "an EXECUTE PROCEDURE"},
          {"INSERT INTO visits VALUES (1)", "an INSERT"}}) {
        try {
            session.DescribeQuery(statement);
            // ADD_FAILURE goes on where FAIL would return, so the other statements are tried and
            // the counts at the end are still compared.
            ADD_FAILURE() << statement << " was described";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message,
                      std::string("cannot describe the query: the server reads it as ") + says + ", not a SELECT");
        }
    }
    EXPECT_EQ(FbScalar(visits), visitsBefore);
    EXPECT_EQ(FbScalar(etags), etagsBefore);
    // An UPDATE that ran could go unnoticed if there were no etag to clear. The fixed 1 shows that
    // there is one, and it means that no test may change the items' etags.
    EXPECT_EQ(etagsBefore, "1");
}

TEST(FbSessionTest, QueryThatDoesNotPrepareSaysWhyInOneLine) {
    TFbSession session(ShopSettings());
    try {
        session.DescribeQuery("SELECT nosuch FROM items");
        FAIL() << "described";
    } catch (const EDatabaseError& e) {
        // rfind with position 0 looks at the start of the text alone, so this asks whether the
        // message begins so. The rest of the wording is the server's and is checked for the
        // column's name, which it gives in capitals, and for being a single line.
        EXPECT_EQ(e.Message.rfind("cannot describe the query: Dynamic SQL Error", 0), 0u) << e.Message;
        EXPECT_NE(e.Message.find("NOSUCH"), std::string::npos) << e.Message;
        EXPECT_EQ(e.Message.find('\n'), std::string::npos) << e.Message;
    }
}

// Every failure is one line, comes within the connection timeout, and never shows the password.
struct TFailureCase {
    const char* Name;
    const char* Database; // %N the port, %F a port nothing listens on, %S one that never answers
    const char* Password; // %P the shop user's
    // A part of the reason that tells this failure from the others.
    const char* Says;
};

void PrintTo(const TFailureCase& c, std::ostream* out) { *out << c.Name; }

// MissingFile names no host, so it goes to the embedded engine and not to the server; its failure
// must be put in the same form as those of the network. ServerNotRunning and
// ServerThatNeverAnswers differ in that the first is refused at once, while the second connects
// and then waits.
const TFailureCase FailureCases[] = {
    {"WrongPassword", "127.0.0.1/%N:shop", "wrong", "Your user name and password are not defined"},
    {"UnknownDatabase", "127.0.0.1/%N:nosuch", "%P", "nosuch"},
    {"ServerNotRunning", "127.0.0.1/%F:shop", "%P", "Unable to complete network request to host \"127.0.0.1\""},
    {"MissingFile", "/nonexistent/shop.fdb", "%P", "/nonexistent/shop.fdb"},
    // The connection is taken in, and then nothing answers: only the timeout ends the wait.
    {"ServerThatNeverAnswers", "127.0.0.1/%S:shop", "%P", "no answer within 5 seconds"},
};

class FbFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(FbFailureTest, SaysWhyInOneLineWithinTheTimeout) {
    const TFailureCase& c = GetParam();
    // Puts in the port of the real server. %F and %S are replaced afterwards, each where it
    // occurs, because they belong to this test.
    std::string database = FilledFromFbServer(c.Database);
    // Has to exist until the description has ended: it holds open the port that takes a connection
    // and says nothing. It is made for each case, whether or not the case uses it.
    const TSilentListener silent;
    if (const std::size_t at = database.find("%F"); at != std::string::npos)
        database.replace(at, 2, std::to_string(FreePort()));
    if (const std::size_t at = database.find("%S"); at != std::string::npos)
        database.replace(at, 2, std::to_string(silent.Port()));
    // IBX is used because its DatabaseName holds host, port and database in one string, so a row
    // can express each target without settings of its own.
    const std::string module = "object Shop: TDataModule\n  object Conn: TIBDatabase\n    DatabaseName = '" + database +
                               "'\n    Params.Strings = ('user_name=SHOP' 'password=" + FilledFromFbServer(c.Password) +
                               "')\n  end\n" +
                               "  object qry: TIBQuery\n    Database = Conn\n    SQL.Strings = ('SELECT id FROM "
                               "items')\n  end\nend\n";
    const TFormTree tree = ParseFormText(module, "Shop.dfm");
    TLiveOptions options;
    options.Connect = true;
    // A clock that does not jump when the system's time is set.
    const auto start = std::chrono::steady_clock::now();
    const TLiveFields fields =
        DescribeLiveDataSet(tree->Children.back().Properties, ConnectionFinderOf(tree.Root()), "/modules", options);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(fields.Columns.empty());
    // The same opening for each cause, followed by words that depend on the cause.
    EXPECT_EQ(fields.Reason.rfind("cannot connect to Firebird: ", 0), 0u) << fields.Reason;
    EXPECT_NE(fields.Reason.find(c.Says), std::string::npos) << fields.Reason;
    EXPECT_EQ(fields.Reason.find('\n'), std::string::npos) << fields.Reason;
    EXPECT_EQ(fields.Reason.find(TFbServer::Get().ShopPassword), std::string::npos) << fields.Reason;
    // The name of the component, so that a caller can tell which connection failed.
    EXPECT_EQ(fields.FailedConnection, "Conn");
    // The 3 seconds on top leave room for a slow machine, while a connection that waited for the
    // system's own, much longer timeout would still be caught.
    EXPECT_LT(seconds, TFbSession::ConnectTimeoutSeconds + 3.0);
}

INSTANTIATE_TEST_SUITE_P(Connections, FbFailureTest, ::testing::ValuesIn(FailureCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Firebird 3 has no statement timeout: the host's own ends a description that a server which
// stopped answering never would, and the session is given up rather than waited for again.
TEST(FbSessionTest, ServerThatStopsAnsweringCostsOneStatementTimeout) {
    // The relay stands between client and server. It is declared before the session and so
    // outlives it, which keeps the connection's other end in place while the session closes.
    TCountingRelay relay;
    TConnectionSettings settings = ShopSettings();
    settings.Port = std::to_string(relay.Port());
    const auto start = std::chrono::steady_clock::now();
    {
        TFbSession session(settings);
        // One description has to succeed first, so that what follows is a server that stopped
        // answering and not one that could not be reached.
        EXPECT_EQ(session.DescribeQuery("SELECT id FROM items").Columns.size(), 1u);
        relay.Stall();
        // The first call waits out the timeout. The second finds the session given up and answers
        // from that, as "before" in its message says, without a wait of its own.
        for (const char* says : {"cannot describe the query: no answer within 5 seconds",
                                 "cannot describe the query: the server gave no answer within 5 seconds before"}) {
            try {
                session.DescribeQuery("SELECT path FROM items");
                ADD_FAILURE() << "described";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message, says);
            }
        }
    }
    // Measured after the inner block, so the session's destructor is included: closing must not
    // wait for the silent server either. With a timeout of 5 seconds the limit is 8, and a second
    // wait would take it to at least 10.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, TFbSession::StatementTimeoutMs / 1000.0 + 3.0);
}

// A setting too long for the client's parameter block is refused rather than cut: a cut
// password would be refused as a wrong one.
TEST(FbSessionTest, PasswordTooLongForTheClientIsSaidSo) {
    TConnectionSettings settings = ShopSettings();
    // One byte more than the 255 that the message gives as the limit.
    settings.Password = std::string(256, 'p');
    try {
        TFbSession session(settings);
        // FAIL returns from the test here if the constructor does not throw.
        FAIL() << "attached";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "cannot connect to Firebird: its password is longer than 255 bytes");
    }
}

// Where a database's name leads the client.
TEST(FbTargetTest, ServerOrFile) {
    // With a host, the name is put together as host/port:database, or host:database without a
    // port. A name that already contains a server is passed on unchanged. Without a server it is a
    // file for the embedded engine, and a relative one counts from the module's folder. A colon
    // does not make a server by itself: in "C:\Data\shop.fdb" it follows a drive letter, and in
    // "data/a:b.fdb" it comes after a slash. The protocol "Local" makes it a file even though a
    // host is given.
    const struct {
        const char* Database;
        const char* Host;
        const char* Port;
        const char* Protocol;
        const char* Attach;
        bool Embedded;
    } cases[] = {
        {"shop", "db", "3051", "", "db/3051:shop", false},
        {"/data/shop.fdb", "db", "", "", "db:/data/shop.fdb", false},
        {"db:/data/shop.fdb", "", "", "", "db:/data/shop.fdb", false},
        {"db/3051:C:\\Data\\shop.fdb", "", "", "", "db/3051:C:\\Data\\shop.fdb", false},
        {"inet://db:3051//data/shop.fdb", "", "", "", "inet://db:3051//data/shop.fdb", false},
        {"shop.fdb", "", "", "", "/modules/shop.fdb", true},
        {"/data/shop.fdb", "", "", "", "/data/shop.fdb", true},
        // A path of another machine is no file of this one's folder, as an SQLite file's is not,
        // unless a path map leads it to one.
        {"C:\\Data\\shop.fdb", "", "", "", "C:\\Data\\shop.fdb", true},
        {"data/a:b.fdb", "", "", "", "/modules/data/a:b.fdb", true},
        {"shop.fdb", "db", "", "Local", "/modules/shop.fdb", true},
    };
    for (const auto& c : cases) {
        TConnectionSettings settings;
        settings.Driver = TLiveDriver::Firebird;
        settings.Database = c.Database;
        settings.Host = c.Host;
        settings.Port = c.Port;
        settings.Protocol = c.Protocol;
        // Stands in for the module's folder; the rows with a relative file expect it before their
        // name, and the others must not show it.
        settings.BaseDirectory = "/modules";
        const TFbTarget target = FbTargetOf(settings);
        EXPECT_EQ(target.Attach, c.Attach) << c.Database;
        EXPECT_EQ(target.Embedded, c.Embedded) << c.Database;
    }
}

} // namespace
