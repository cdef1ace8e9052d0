// Connection components followed to their database, class by class as their modules write
// them, with connection definitions from a file of the library's own format; passwords used,
// never shown.
#include "platform/db/live/ConnectionClasses.h"
#include "platform/db/live/LiveConnection.h"
#include "platform/rtl/Exception.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// What a component is written as and the settings expected from it. An empty text means that the
// component does not give the setting, and it is compared like any other value. The port is text
// throughout, although some classes write it as a number.
struct TResolveCase {
    const char* Name;
    const char* Component;
    TLiveDriver Driver;
    const char* Database;
    const char* Host;
    const char* Port;
    const char* User;
    const char* Password;
    // Checked where a case gives them.
    std::optional<TLiveLibrary> Library = std::nullopt;
    // Null means that the row does not check it, while an empty text would demand that no
    // character set is found.
    const char* CharacterSet = nullptr;
};

void PrintTo(const TResolveCase& c, std::ostream* out) { *out << c.Name; }

// The classes keep the same setting in different places: FireDAC in Params, Zeos in properties,
// SQLdb in properties with the port in Params or in Port. A Zeos protocol may carry a version, so
// 'postgresql-9' is PostgreSQL, and 'MariaDB-10' is read as MySQL. InterBase goes to the Firebird
// driver. A Firebird database such as 'db/3051:/data/shop.fdb' stays whole in Database, with Host
// and Port left empty; it is not taken apart at this stage.
const TResolveCase ResolveCases[] = {
    {"FireDacSQLite",
     "object FDConnection1: TFDConnection\n"
     "  Params.Strings = (\n    'Database=shop.db'\n    'LockingMode=Normal'\n    'DriverID=SQLite')\n"
     "  LoginPrompt = False\nend\n",
     TLiveDriver::SQLite, "shop.db", "", "", "", ""},
    {"FireDacPG",
     "object FDConnection1: TFDConnection\n"
     "  Params.Strings = (\n    'Database=shop'\n    'User_Name=ann'\n    'Password=s3cret'\n"
     "    'Server=db.example'\n    'Port=5433'\n    'DriverID=PG')\nend\n",
     TLiveDriver::PostgreSQL, "shop", "db.example", "5433", "ann", "s3cret"},
    {"FireDacKeysWithoutCase", "object C: TFDConnection\n  Params.Strings = ('driverid=pg' 'DATABASE=shop')\nend\n",
     TLiveDriver::PostgreSQL, "shop", "", "", "", ""},
    {"SQLdbSQLite",
     "object SQLite3Connection1: TSQLite3Connection\n  DatabaseName = 'data/shop.db'\n"
     "  KeepConnection = False\nend\n",
     TLiveDriver::SQLite, "data/shop.db", "", "", "", ""},
    {"SQLdbPG",
     "object PQConnection1: TPQConnection\n  DatabaseName = 'shop'\n  HostName = 'localhost'\n"
     "  UserName = 'ann'\n  Password = 'pw'\n  Params.Strings = ('Port=6543')\nend\n",
     TLiveDriver::PostgreSQL, "shop", "localhost", "6543", "ann", "pw"},
    {"ZeosSQLite", "object ZConnection1: TZConnection\n  Protocol = 'sqlite-3'\n  Database = 'shop.db'\nend\n",
     TLiveDriver::SQLite, "shop.db", "", "", "", ""},
    {"ZeosPG",
     "object ZConnection1: TZConnection\n  Protocol = 'postgresql-9'\n  HostName = 'db'\n  Port = 5432\n"
     "  Database = 'shop'\n  User = 'ann'\n  Password = 'pw'\nend\n",
     TLiveDriver::PostgreSQL, "shop", "db", "5432", "ann", "pw"},
    {"FireDacFirebird",
     "object C: TFDConnection\n  Params.Strings = (\n    'DriverID=FB'\n    'Database=/data/shop.fdb'\n"
     "    'Server=db'\n    'Port=3051'\n    'User_Name=SYSDBA'\n    'Password=pw'\n    'CharacterSet=UTF8')\nend\n",
     TLiveDriver::Firebird, "/data/shop.fdb", "db", "3051", "SYSDBA", "pw"},
    {"FireDacInterBase",
     "object C: TFDConnection\n  Params.Strings = ('DriverID=IB' 'Database=db:C:\\shop.gdb')\nend\n",
     TLiveDriver::Firebird, "db:C:\\shop.gdb", "", "", "", ""},
    {"DbExpressFirebird",
     "object C: TSQLConnection\n  ConnectionName = 'FBConnection'\n  DriverName = 'Firebird'\n"
     "  LoginPrompt = False\n  Params.Strings = (\n    'DriverName=Firebird'\n    'Database=db/3051:/data/shop.fdb'\n"
     "    'User_Name=ann'\n    'Password=pw'\n    'ServerCharSet=UTF8')\nend\n",
     TLiveDriver::Firebird, "db/3051:/data/shop.fdb", "", "", "ann", "pw"},
    {"DbExpressInterbase",
     "object C: TSQLConnection\n  DriverName = 'Interbase'\n  Params.Strings = ('Database=db:/data/shop.gdb')\nend\n",
     TLiveDriver::Firebird, "db:/data/shop.gdb", "", "", "", ""},
    {"IBX",
     "object C: TIBDatabase\n  DatabaseName = 'db:/data/shop.fdb'\n  Params.Strings = (\n    'user_name=ann'\n"
     "    'password=pw'\n    'lc_ctype=UTF8')\n  LoginPrompt = False\nend\n",
     TLiveDriver::Firebird, "db:/data/shop.fdb", "", "", "ann", "pw"},
    {"ZeosFirebird",
     "object C: TZConnection\n  Protocol = 'firebird-3.0'\n  HostName = 'db'\n  Port = 3051\n"
     "  Database = '/data/shop.fdb'\n  User = 'ann'\n  Password = 'pw'\nend\n",
     TLiveDriver::Firebird, "/data/shop.fdb", "db", "3051", "ann", "pw"},
    {"ZeosInterbase", "object C: TZConnection\n  Protocol = 'interbase-6'\n  Database = 'shop.gdb'\nend\n",
     TLiveDriver::Firebird, "shop.gdb", "", "", "", ""},
    {"SQLdbFirebird",
     "object C: TIBConnection\n  DatabaseName = '/data/shop.fdb'\n  HostName = 'db'\n  UserName = 'ann'\n"
     "  Password = 'pw'\n  CharSet = 'UTF8'\n  Params.Strings = ('port=3051')\nend\n",
     TLiveDriver::Firebird, "/data/shop.fdb", "db", "3051", "ann", "pw"},
    {"ZeosPortZeroIsNone",
     "object ZConnection1: TZConnection\n  Protocol = 'postgresql'\n  Port = 0\n  Database = 'shop'\nend\n",
     TLiveDriver::PostgreSQL, "shop", "", "", "", ""},
    {"FireDacMySQL",
     "object FDConnection1: TFDConnection\n"
     "  Params.Strings = (\n    'DriverID=MySQL'\n    'Server=db.example'\n    'Port=3307'\n    'Database=shop'\n"
     "    'User_Name=ann'\n    'Password=s3cret'\n    'CharacterSet=utf8mb4')\nend\n",
     TLiveDriver::MySQL, "shop", "db.example", "3307", "ann", "s3cret", TLiveLibrary::FireDAC, "utf8mb4"},
    {"FireDacMySQLKeysWithoutCase",
     "object C: TFDConnection\n  Params.Strings = ('driverid=mysql' 'DATABASE=shop' 'characterset=latin1')\nend\n",
     TLiveDriver::MySQL, "shop", "", "", "", "", TLiveLibrary::FireDAC, "latin1"},
    {"DbExpressMySQL",
     "object SQLConnection1: TSQLConnection\n  DriverName = 'MySQL'\n  LoginPrompt = False\n"
     "  Params.Strings = (\n    'HostName=db.example'\n    'Database=shop'\n    'User_Name=ann'\n"
     "    'Password=s3cret')\nend\n",
     TLiveDriver::MySQL, "shop", "db.example", "", "ann", "s3cret", TLiveLibrary::dbExpress},
    {"DbExpressSQLite",
     "object SQLConnection1: TSQLConnection\n  DriverName = 'Sqlite'\n"
     "  Params.Strings = (\n    'DriverName=Sqlite'\n    'Database=data/shop.db')\nend\n",
     TLiveDriver::SQLite, "data/shop.db", "", "", "", "", TLiveLibrary::dbExpress},
    {"DbExpressPG",
     "object SQLConnection1: TSQLConnection\n  DriverName = 'PostgreSQL'\n"
     "  Params.Strings = (\n    'HostName=db.example'\n    'Database=shop'\n    'User_Name=ann'\n"
     "    'Password=pw')\nend\n",
     TLiveDriver::PostgreSQL, "shop", "db.example", "", "ann", "pw", TLiveLibrary::dbExpress},
    {"ZeosMySQL",
     "object ZConnection1: TZConnection\n  Protocol = 'mysql-5'\n  HostName = 'db'\n  Port = 3306\n"
     "  Database = 'shop'\n  User = 'ann'\n  Password = 'pw'\nend\n",
     TLiveDriver::MySQL, "shop", "db", "3306", "ann", "pw", TLiveLibrary::Zeos},
    {"ZeosMariaDB",
     "object ZConnection1: TZConnection\n  Protocol = 'MariaDB-10'\n  Database = 'shop'\n"
     "  Properties.Strings = ('codepage=utf8mb4')\nend\n",
     TLiveDriver::MySQL, "shop", "", "", "", "", TLiveLibrary::Zeos, "utf8mb4"},
    {"SQLdbMySQL80",
     "object MySQL80Connection1: TMySQL80Connection\n  DatabaseName = 'shop'\n  HostName = 'db'\n"
     "  UserName = 'ann'\n  Password = 'pw'\n  Port = 3306\n  CharSet = 'utf8'\nend\n",
     TLiveDriver::MySQL, "shop", "db", "3306", "ann", "pw", TLiveLibrary::SQLdb, "utf8"},
    {"SQLdbMySQL40PortInParams",
     "object C: TMySQL40Connection\n  DatabaseName = 'shop'\n  Params.Strings = ('Port=3310')\nend\n",
     TLiveDriver::MySQL, "shop", "", "3310", "", "", TLiveLibrary::SQLdb},
};

// Holds no state; it gives the parameterized tests their parameter type and their suite name.
class ResolveConnectionTest : public ::testing::TestWithParam<TResolveCase> {};

TEST_P(ResolveConnectionTest, ReadsTheSettingsWhereTheClassKeepsThem) {
    const TResolveCase& c = GetParam();
    // The tree owns the component that the reference below points into, so it has to live as long
    // as the reference is used.
    const TFormTree module = WrittenComponent(c.Component);
    const TFormObject& component = module->Children.at(0);
    // The null pointer stands for a run without a file of connection definitions. The folder is
    // what a relative database path counts from, and it must come through unchanged in
    // BaseDirectory.
    const TConnectionResolution r =
        ResolveConnection(std::string(component.ClassName), component.Properties, "/modules", nullptr);
    // Without settings the lines below would read an empty optional, so the test ends here and
    // shows the reason that was given.
    ASSERT_TRUE(r.Settings.has_value()) << r.Reason;
    EXPECT_EQ(r.Settings->Driver, c.Driver);
    EXPECT_EQ(r.Settings->Database, c.Database);
    EXPECT_EQ(r.Settings->Host, c.Host);
    EXPECT_EQ(r.Settings->Port, c.Port);
    EXPECT_EQ(r.Settings->User, c.User);
    EXPECT_EQ(r.Settings->Password, c.Password);
    EXPECT_EQ(r.Settings->BaseDirectory, "/modules");
    // Compared by their texts, so that a failure shows the libraries' names and not the numbers of
    // an enum.
    if (c.Library) {
        EXPECT_EQ(LibraryText(r.Settings->Library), LibraryText(*c.Library));
    }
    if (c.CharacterSet != nullptr) {
        EXPECT_EQ(r.Settings->CharacterSet, c.CharacterSet);
    }
    // An empty password has to be skipped: find("") succeeds at position 0, so the first check
    // would fail for each row without one. Where there is a password, the printed settings must
    // say that it is set without containing it. The passwords in the table do not occur in the
    // words "password ***", so a match would be a real leak.
    if (*c.Password != '\0') {
        EXPECT_EQ(r.Settings->Text().find(c.Password), std::string::npos) << r.Settings->Text();
        EXPECT_NE(r.Settings->Text().find("password ***"), std::string::npos) << r.Settings->Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, ResolveConnectionTest, ::testing::ValuesIn(ResolveCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Whose type mapping applies and the client's character set, where each class keeps it.
TEST(ResolveConnectionTest, KnowsTheLibraryAndTheCharacterSet) {
    // Each row is a Firebird connection, so what differs is the place of the character set:
    // CharacterSet, ServerCharSet, lc_ctype or codepage among the parameters, ClientCodepage or
    // CharSet as a property. The value is passed on as written, 'NONE' included, and the last row
    // shows that a missing one gives an empty text and not a default.
    const struct {
        const char* Component;
        TLiveLibrary Library;
        const char* CharacterSet;
    } cases[] = {
        {"object C: TFDConnection\n  Params.Strings = ('DriverID=FB' 'Database=x' 'CharacterSet=WIN1252')\nend\n",
         TLiveLibrary::FireDAC, "WIN1252"},
        {"object C: TSQLConnection\n  DriverName = 'Firebird'\n  Params.Strings = ('Database=x' "
         "'ServerCharSet=UTF8')\nend\n",
         TLiveLibrary::dbExpress, "UTF8"},
        {"object C: TIBDatabase\n  DatabaseName = 'x'\n  Params.Strings = ('lc_ctype=UTF8')\nend\n", TLiveLibrary::IBX,
         "UTF8"},
        {"object C: TZConnection\n  Protocol = 'firebird'\n  Database = 'x'\n  ClientCodepage = 'UTF8'\nend\n",
         TLiveLibrary::Zeos, "UTF8"},
        {"object C: TZConnection\n  Protocol = 'firebird'\n  Database = 'x'\n  Properties.Strings = ('codepage=NONE')\n"
         "end\n",
         TLiveLibrary::Zeos, "NONE"},
        {"object C: TIBConnection\n  DatabaseName = 'x'\n  CharSet = 'UTF8'\nend\n", TLiveLibrary::SQLdb, "UTF8"},
        {"object C: TIBConnection\n  DatabaseName = 'x'\nend\n", TLiveLibrary::SQLdb, ""},
    };
    for (const auto& c : cases) {
        const TFormTree module = WrittenComponent(c.Component);
        const TFormObject& component = module->Children.at(0);
        const TConnectionResolution r =
            ResolveConnection(std::string(component.ClassName), component.Properties, "/m", nullptr);
        // ASSERT leaves the whole test and not just this round, so the rows after a failing one
        // are not tried.
        ASSERT_TRUE(r.Settings.has_value()) << r.Reason;
        EXPECT_EQ(r.Settings->Driver, TLiveDriver::Firebird) << c.Component;
        EXPECT_EQ(LibraryText(r.Settings->Library), LibraryText(c.Library)) << c.Component;
        EXPECT_EQ(r.Settings->CharacterSet, c.CharacterSet) << c.Component;
    }
}

// A component that cannot be followed and the whole sentence expected for it.
struct TRefusalCase {
    const char* Name;
    const char* Component;
    const char* Reason;
};

void PrintTo(const TRefusalCase& c, std::ostream* out) { *out << c.Name; }

// The reasons start in lower case because they are used as the end of a longer line: check prints
// "qryItems has no fields: " before them. The unknown driver is named as the component writes it,
// followed by the list of those that are read, so a new driver changes this text here and in the
// tests of check.
const TRefusalCase RefusalCases[] = {
    {"UnknownClass", "object C: TADOConnection\n  ConnectionString = 'x'\nend\n",
     "its connection is a TADOConnection, which the host cannot follow to a database"},
    {"OtherDriver", "object C: TFDConnection\n  Params.Strings = ('DriverID=MSSQL' 'Database=x')\nend\n",
     "its connection names the driver 'MSSQL', which the host does not read (it reads SQLite, PostgreSQL, Firebird, "
     "MySQL)"},
    {"NoDriver", "object C: TFDConnection\n  Params.Strings = ('Database=x.db')\nend\n",
     "its connection names no driver"},
    {"NoDatabase", "object C: TSQLite3Connection\n  Connected = False\nend\n", "its connection names no database"},
    {"DefinitionWithoutFile", "object C: TFDConnection\n  ConnectionDefName = 'Shop'\nend\n",
     "its connection names the definition 'Shop', and no --connections file is given"},
};

class RefusedConnectionTest : public ::testing::TestWithParam<TRefusalCase> {};

// A refusal is a result and not an exception: Settings stays empty and Reason tells why.
TEST_P(RefusedConnectionTest, SaysWhyInOneLine) {
    const TRefusalCase& c = GetParam();
    const TFormTree module = WrittenComponent(c.Component);
    const TFormObject& component = module->Children.at(0);
    const TConnectionResolution r =
        ResolveConnection(std::string(component.ClassName), component.Properties, "/m", nullptr);
    EXPECT_FALSE(r.Settings.has_value());
    EXPECT_EQ(r.Reason, c.Reason);
}

INSTANTIATE_TEST_SUITE_P(Classes, RefusedConnectionTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The text mixes what a definitions file may contain: a comment, spaces around the equals sign, an
// empty line, and a second section whose lines end in CR LF. If the CR were kept, the database of
// Shop_PG would be "shop\r" and the comparison below would fail.
const char* const DefinitionsText = "; FireDAC connection definitions\n"
                                    "[Shop_SQLite]\n"
                                    "DriverID=SQLite\n"
                                    "Database = data/shop.db\n"
                                    "\n"
                                    "[Shop_PG]\r\n"
                                    "DriverID=PG\r\n"
                                    "Database=shop\r\n"
                                    "User_Name=ann\r\n";

TEST(ConnectionDefsTest, DefinitionGivesTheSettingsAndTheComponentOverridesThem) {
    TTempFolder folder;
    folder.Write("FDConnectionDefs.ini", DefinitionsText);
    // Passed by address to each call below, so it has to outlive them.
    const TConnectionDefs defs = TConnectionDefs::Read(folder.File("FDConnectionDefs.ini"));

    // The definition is asked for as 'shop_sqlite' and stands in the file as [Shop_SQLite], so
    // this also checks that names match without regard to case.
    const TFormTree sqliteModule =
        WrittenComponent("object C: TFDConnection\n  ConnectionDefName = 'shop_sqlite'\nend\n");
    // "/modules" is passed as the module's folder on purpose: the path expected below lies in the
    // definitions file's folder, so a path counted from the module would be noticed.
    const TConnectionResolution fromFile =
        ResolveConnection(std::string(sqliteModule->Children.at(0).ClassName), sqliteModule->Children.at(0).Properties,
                          "/modules", &defs);
    ASSERT_TRUE(fromFile.Settings) << fromFile.Reason;
    EXPECT_EQ(fromFile.Settings->Driver, TLiveDriver::SQLite);
    // A file named by the definition counts from the definitions file's folder.
    EXPECT_EQ(fromFile.Settings->DatabasePath(), folder.File("data/shop.db"));

    // Here the definition is named inside Params by ConnectionDef and not by the ConnectionDefName
    // property; both lead to the file. The settings are then merged: User_Name is 'ann' in the
    // file and 'bob' in the component, and the component wins. The password comes from the
    // component alone, and driver and database from the file alone.
    const TFormTree pgModule = WrittenComponent("object C: TFDConnection\n  Params.Strings = "
                                                "('ConnectionDef=Shop_PG' 'User_Name=bob' 'Password=pw')\nend\n");
    const TConnectionResolution overridden = ResolveConnection(std::string(pgModule->Children.at(0).ClassName),
                                                               pgModule->Children.at(0).Properties, "/modules", &defs);
    ASSERT_TRUE(overridden.Settings) << overridden.Reason;
    EXPECT_EQ(overridden.Settings->Driver, TLiveDriver::PostgreSQL);
    EXPECT_EQ(overridden.Settings->Database, "shop");
    EXPECT_EQ(overridden.Settings->User, "bob");
    EXPECT_EQ(overridden.Settings->Password, "pw");

    // A name that is not in the file is an error of its own, different from having no file at all,
    // and the message gives the path of the file that was searched.
    const TFormTree missingModule = WrittenComponent("object C: TFDConnection\n  ConnectionDefName = 'Nope'\nend\n");
    EXPECT_EQ(ResolveConnection(std::string(missingModule->Children.at(0).ClassName),
                                missingModule->Children.at(0).Properties, "/m", &defs)
                  .Reason,
              "its connection names the definition 'Nope', which is not in " + folder.File("FDConnectionDefs.ini"));
}

struct TDefsErrorCase {
    const char* Name;
    // The contents of the file, given to the parser directly.
    const char* Text;
    // The whole message, with the file's name and the line, counted from 1.
    const char* Message;
};

void PrintTo(const TDefsErrorCase& c, std::ostream* out) { *out << c.Name; }

const TDefsErrorCase DefsErrorCases[] = {
    {"SettingBeforeSection", "DriverID=SQLite\n", "defs.ini:1: a setting before the first [section]"},
    {"NotASetting", "[A]\nDriverID\n", "defs.ini:2: not a [section], a NAME=VALUE line or a comment"},
    {"OpenSection", "; x\n[A\n", "defs.ini:2: a section's name must stand in [brackets]"},
    {"EmptySection", "[ ]\n", "defs.ini:1: a section's name must stand in [brackets]"},
    {"SectionTwice", "[A]\nx=1\n[a]\n", "defs.ini:3: the connection definition [a] is given twice"},
};

class ConnectionDefsErrorTest : public ::testing::TestWithParam<TDefsErrorCase> {};

TEST_P(ConnectionDefsErrorTest, NamesTheLineAndTheCause) {
    const TDefsErrorCase& c = GetParam();
    try {
        // Parse takes the text itself; "defs.ini" is a label for its messages, and no such file
        // has to exist.
        TConnectionDefs::Parse(c.Text, "defs.ini");
        // FAIL records the failure and returns from the test, so a file that is accepted by
        // mistake does not pass silently just because nothing was thrown.
        FAIL() << "no error for " << c.Text;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, c.Message);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ConnectionDefsErrorTest, ::testing::ValuesIn(DefsErrorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The reading of the file, unlike the cases above, goes through Read, which puts the path before
// the system's own words.
TEST(ConnectionDefsTest, MissingFileIsNamed) {
    try {
        TConnectionDefs::Read("/nonexistent/defs.ini");
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The expected text is taken from strerror and not written out, because its wording
        // depends on the C library.
        EXPECT_EQ(e.Message, std::string("/nonexistent/defs.ini: ") + std::strerror(ENOENT));
    }
}

} // namespace

// A class is a connection the host follows by its whole name, without regard to case; a name
// as long as one of them, or one that starts or ends as one does, is not.
TEST(ConnectionClassesTest, FindsAClassByItsWholeNameWithoutCase) {
    // TIntegerField has 13 letters, as many as TFDConnection, so a comparison that stopped at the
    // length would find it. TFDConnectio and TFDConnectionX are one letter shorter and longer. The
    // MySQL classes of SQLdb carry a version in their name and share one row: TMySQL57Connection
    // leads to TMySQLConnection, while 58 and 5x are no known versions and lead nowhere.
    const struct {
        const char* ClassName;
        const char* Found; // the row's name, or null
    } cases[] = {
        {"TFDConnection", "TFDConnection"},
        {"tfdconnection", "TFDConnection"},
        {"TZConnection", "TZConnection"},
        {"TIntegerField", nullptr},
        {"TFDConnectio", nullptr},
        {"TFDConnectionX", nullptr},
        {"", nullptr},
        {"TSQLite3Connection", "TSQLite3Connection"},
        {"tmysql57connection", "TMySQLConnection"},
        {"TMySQL5xConnection", nullptr},
        {"TMySQL58Connection", nullptr},
        {"tibdatabase", "TIBDatabase"},
        {"TIBConnection", "TIBConnection"},
        {"TSQLConnection", "TSQLConnection"},
    };
    for (const auto& c : cases) {
        // Gives a pointer to the row, or null when the name is not a connection class the host
        // follows.
        const TConnectionClass* row = FindConnectionClass(c.ClassName);
        // The row's name is compared and not just its presence, since a name that leads to the
        // wrong row would otherwise pass. The test for null comes first in that condition, so a
        // missing row is a failed check and not a crash.
        if (c.Found == nullptr)
            EXPECT_EQ(row, nullptr) << c.ClassName;
        else
            EXPECT_TRUE(row != nullptr && row->ClassName == c.Found) << c.ClassName;
    }
}
