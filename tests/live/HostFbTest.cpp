// brelt-designer on modules whose queries get their fields from a real Firebird database,
// written as FireDAC, dbExpress, IBX, Zeos and SQLdb applications write them: the mapping dialog
// lists the query's columns, suggests from them and validates their types and sizes; inspect
// says where they came from; nothing connects without --connect, no statement of the module
// runs, and a database file is opened by the embedded engine, whose private folder goes with
// the run.
#include "tests/live/FbTestSupport.h"
#include "tests/live/LiveTestSupport.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The runs that load libfbclient. The leak check of a sanitized build reads the thread-local
// storage of every library loaded with dlopen; after the packages (which have some) are closed
// at the end of a run, the entries it reads for them are stale, and with libfbclient's beside
// them the check itself crashes. Without the thread-local roots it still checks every other
// one: a leak can be reported that is not one, never hidden.
const std::vector<std::string> FbRun = {"LSAN_OPTIONS=use_tls=0"};

struct TFbLibrary {
    const char* Name;
    const char* QueryClass;
    const char* Connection; // %N the port, %P the password
    const char* ConnectionProperty;
    // What Validate says: FireDAC and dbExpress map a timestamp to ftTimeStamp, which the mapping
    // does not take for a date and time.
    const char* Validated;
};

void PrintTo(const TFbLibrary& l, std::ostream* out) { *out << l.Name; }

const char* const TimestampAndDate =
    "Invalid field type for field Item Modified Date\nInvalid field type for field Item Creation Date\n";
const char* const DateOnly = "Invalid field type for field Item Creation Date\n";

const TFbLibrary Libraries[] = {
    {"FireDac", "TFDQuery",
     "  object Conn: TFDConnection\n    Params.Strings = (\n      'Database=shop'\n      'User_Name=SHOP'\n"
     "      'Password=%P'\n      'Server=127.0.0.1'\n      'Port=%N'\n      'CharacterSet=UTF8'\n"
     "      'DriverID=FB')\n    LoginPrompt = False\n    Left = 40\n    Top = 16\n  end\n",
     "Connection", TimestampAndDate},
    {"DbExpress", "TSQLQuery",
     "  object Conn: TSQLConnection\n    ConnectionName = 'FBConnection'\n    DriverName = 'Firebird'\n"
     "    LoginPrompt = False\n    Params.Strings = (\n      'DriverName=Firebird'\n"
     "      'Database=127.0.0.1/%N:shop'\n      'User_Name=SHOP'\n      'Password=%P'\n"
     "      'ServerCharSet=UTF8')\n    Left = 40\n    Top = 16\n  end\n",
     "SQLConnection", TimestampAndDate},
    {"IBX", "TIBQuery",
     "  object Conn: TIBDatabase\n    DatabaseName = '127.0.0.1/%N:shop'\n    Params.Strings = (\n"
     "      'user_name=SHOP'\n      'password=%P'\n      'lc_ctype=UTF8')\n    LoginPrompt = False\n  end\n",
     "Database", DateOnly},
    {"Zeos", "TZQuery",
     "  object Conn: TZConnection\n    ClientCodepage = 'UTF8'\n    Protocol = 'firebird'\n"
     "    HostName = '127.0.0.1'\n    Port = %N\n    Database = 'shop'\n    User = 'SHOP'\n    Password = '%P'\n"
     "  end\n",
     "Connection", DateOnly},
    {"SQLdb", "TSQLQuery",
     "  object Conn: TIBConnection\n    DatabaseName = 'shop'\n    HostName = '127.0.0.1'\n    UserName = 'SHOP'\n"
     "    Password = '%P'\n    CharSet = 'UTF8'\n    Params.Strings = ('port=%N')\n  end\n",
     "Database", DateOnly},
};

// The columns' quoted aliases name the result as the mapping's roles are named.
const char* const CategoriesSql = "      'SELECT id AS \"ID\", data AS \"Data\", list_type AS \"ListType\",'\n"
                                  "      '  service AS \"ServiceName\", sync_token AS \"SyncToken\",'\n"
                                  "      '  username AS \"UserName\" FROM categories'";
const char* const ItemsSql = "      'SELECT i.id AS \"ID\", i.category_id AS \"CategoryID\", i.data AS \"Data\",'\n"
                             "      '  i.content_type AS \"ContentType\", i.item_state AS \"ItemState\",'\n"
                             "      '  i.etag AS \"ETag\", i.path AS \"Path\", i.modified AS \"ModifiedDate\",'\n"
                             "      '  i.created AS \"CreationDate\"'\n"
                             "      'FROM items i WHERE i.category_id = :CategoryID'";

class HostFbLibraryTest : public ::testing::TestWithParam<TFbLibrary> {
protected:
    std::string Module(const std::string& categoriesSql = CategoriesSql, const std::string& itemsSql = ItemsSql) {
        const std::string module = WithClass(ShopModule(FilledFromFbServer(GetParam().Connection),
                                                        GetParam().ConnectionProperty, categoriesSql, itemsSql),
                                             GetParam().QueryClass);
        Folder.Write("DmShop.dfm", module);
        return Folder.File("DmShop.dfm");
    }
    TTempFolder Folder;
};

TEST_P(HostFbLibraryTest, QueriesFillTheDialogOnlyWithConnect) {
    const std::string module = Module();
    const std::string etags = FbScalar("SELECT count(*) FROM items WHERE etag IS NOT NULL");
    EXPECT_TRUE(Items(DialogStates({}, module, FbRun).Opened, "CListType").empty())
        << "nothing may connect without --connect";

    const TDialogStates states = DialogStates({"--connect"}, module, FbRun);
    const json& state = states.Opened;
    ASSERT_TRUE(state.is_object() && states.Validated.is_object());
    EXPECT_EQ(Items(state, "CListType"),
              (std::vector<std::string>{"ID", "Data", "ListType", "ServiceName", "SyncToken", "UserName"}));
    EXPECT_EQ(Items(state, "IPathField"),
              (std::vector<std::string>{"ID", "CategoryID", "Data", "ContentType", "ItemState", "ETag", "Path",
                                        "ModifiedDate", "CreationDate"}));
    EXPECT_EQ(state["controls"]["CListType"]["text"], "ListType");
    EXPECT_EQ(state["controls"]["IPathField"]["text"], "Path");
    // Validated against their types and sizes: the creation date is a date, not a date and time.
    EXPECT_EQ(states.Validated["ErrorText"], GetParam().Validated);
    const THostRun check = RunHost({"--connect", "check", module}, "", FbRun);
    EXPECT_EQ(check.ExitCode, 1) << check.Err;
    // check lists what the dialog lists when it opens on the empty mapping, and what it suggests.
    // The suggestion is a note at the problem's own place.
    const std::string problem = "error: Category List Type is a required field \n";
    const std::size_t at = check.Out.find(problem);
    ASSERT_NE(at, std::string::npos) << check.Out;
    const std::size_t lineStart = check.Out.rfind('\n', at) + 1;
    const std::string place = check.Out.substr(lineStart, at - lineStart);
    EXPECT_TRUE(place.starts_with(module + ":")) << check.Out;
    const std::string note = "note: the dialog suggests 'ListType'\n";
    EXPECT_EQ(check.Out.substr(at + problem.size(), place.size() + note.size()), place + note) << check.Out;
    EXPECT_EQ(FbScalar("SELECT count(*) FROM items WHERE etag IS NOT NULL"), etags) << "no statement may run";
}

TEST_P(HostFbLibraryTest, InspectShowsWhereFieldsCameFromAndNeverThePassword) {
    const std::string module = Module("      'SELECT id FROM categories'", "      'UPDATE items SET etag = NULL'");
    const std::string password = TFbServer::Get().ShopPassword;
    const THostRun run = RunHost({"--connect", "inspect", module}, "", FbRun);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("    fields from the database (Firebird database "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("    field ID ftInteger 0\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("    no fields: its statement is left alone: an UPDATE, not a SELECT ("), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("password ***"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find(password), std::string::npos) << run.Out;
    EXPECT_EQ(FbScalar("SELECT count(*) FROM items WHERE etag IS NULL"), "0");

    const THostRun asJson = RunHost({"--json", "inspect", module});
    ASSERT_EQ(asJson.ExitCode, 0) << asJson.Err;
    EXPECT_EQ(asJson.Out.find(password), std::string::npos) << asJson.Out;
    EXPECT_NE(asJson.Out.find("\"why\": \"its Firebird database is read only with --connect\""), std::string::npos)
        << asJson.Out;
}

INSTANTIATE_TEST_SUITE_P(Libraries, HostFbLibraryTest, ::testing::ValuesIn(Libraries),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string SixQueries() {
    std::string text;
    for (int i = 1; i <= 6; ++i)
        text += "  object qry" + std::to_string(i) +
                ": TIBQuery\n    Database = Conn\n"
                "    SQL.Strings = ('SELECT id FROM items WHERE id = " +
                std::to_string(i) + "')\n  end\n";
    return text;
}

// Counted at a relay in front of the server: one connection, so one login, for six queries.
TEST(HostFbTest, WrongPasswordIsOneLoginForSixQueries) {
    TCountingRelay relay;
    TTempFolder folder;
    folder.Write("Counted.dfm", "object DmCounted: TDataModule\n  object Conn: TIBDatabase\n"
                                "    DatabaseName = '127.0.0.1/" +
                                    std::to_string(relay.Port()) +
                                    ":shop'\n    Params.Strings = ('user_name=COUNTED' 'password=wrong')\n  end\n" +
                                    SixQueries() + "end\n");
    const THostRun run = RunHost({"--connect", "inspect", folder.File("Counted.dfm")}, "", FbRun);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(relay.Connections(), 1) << run.Out;
    int onConnection = 0;
    int naming = 0;
    for (const std::string& line : Lines(run.Out)) {
        onConnection += line.starts_with("    did not connect: cannot connect to Firebird: Your user name and "
                                         "password are not defined")
                            ? 1
                            : 0;
        naming += line.starts_with("    no fields: its connection Conn did not connect (") ? 1 : 0;
    }
    EXPECT_EQ(onConnection, 1) << run.Out;
    EXPECT_EQ(naming, 6) << run.Out;
}

// A database file named without a server is opened by the embedded engine, only with
// --connect; its lock files and log stay in a private folder that the run removes.
TEST(HostFbTest, DatabaseFileIsOpenedByTheEmbeddedEngineOnlyWithConnect) {
    TTempFolder folder;
    std::filesystem::copy_file(TFbServer::Get().EmbeddedDatabase, folder.File("shop.fdb"));
    std::filesystem::create_directory(folder.File("tmp"));
    folder.Write("DmFile.dfm", "object DmFile: TDataModule\n  object Conn: TFDConnection\n    Params.Strings = (\n"
                               "      'DriverID=FB'\n      'Database=shop.fdb'\n      'User_Name=SYSDBA')\n  end\n"
                               "  object qry: TFDQuery\n    Connection = Conn\n"
                               "    SQL.Strings = ('SELECT id, path FROM items')\n  end\nend\n");
    const std::string before = folder.Read("shop.fdb");
    // The loader names each library it maps: libfbclient only when a Firebird session starts.
    const std::vector<std::string> environment = {"TMPDIR=" + folder.File("tmp"), "LD_DEBUG=files", FbRun[0]};
    const auto clientLoads = [](const std::string& log) {
        int loads = 0;
        for (const std::string& line : Lines(log))
            loads += line.find("file=") != std::string::npos && line.find("libfbclient") != std::string::npos ? 1 : 0;
        return loads;
    };
    const THostRun without = RunHost({"inspect", folder.File("DmFile.dfm")}, "", environment);
    ASSERT_EQ(without.ExitCode, 0) << without.Err.substr(0, 2000);
    EXPECT_EQ(clientLoads(without.Err), 0);
    EXPECT_NE(without.Out.find("    no fields: its Firebird database is read only with --connect ("), std::string::npos)
        << without.Out;
    EXPECT_TRUE(folder.Read("shop.fdb") == before) << "without --connect the file is not attached";

    const THostRun with = RunHost({"--connect", "inspect", folder.File("DmFile.dfm")}, "", environment);
    ASSERT_EQ(with.ExitCode, 0) << with.Err.substr(0, 2000);
    EXPECT_GT(clientLoads(with.Err), 0);
    EXPECT_NE(with.Out.find("    fields from the database (Firebird database 'shop.fdb' user 'SYSDBA')\n"
                            "    field ID ftInteger 0\n    field PATH ftWideString 255\n"),
              std::string::npos)
        << with.Out;
    EXPECT_TRUE(std::filesystem::is_empty(folder.File("tmp"))) << "the client's private folder is left";
}

} // namespace
