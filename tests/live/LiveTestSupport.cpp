/*
 * Gives the live tests their servers, their modules and their view of the dialog. The access data
 * of the PostgreSQL, MariaDB and Firebird servers is read on first use from state files that the
 * ctest fixture leaves, and is kept for the rest of the process. The Filled functions put it into
 * a component's text, ShopModule and WithClass build a whole form around that text, and
 * DialogStates runs the host on the written form and returns what the dialog showed. Beside this,
 * TMyAdmin gives the tests a root login of their own to ask the MariaDB server what happened.
 */
#include "tests/live/LiveTestSupport.h"

#include "platform/forms/FormParser.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <mysql.h>

#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

// Wraps the text in a data module, since the parser wants a whole form. The first child is looked
// up for the bounds check of at() alone: a text that yields no component fails here and not later
// in the caller.
TFormTree WrittenComponent(const std::string& componentText) {
    TFormTree tree = ParseFormText("object Module: TDataModule\n" + componentText + "end\n", "Module.dfm");
    (void)tree->Children.at(0);
    return tree;
}

namespace {

// The NAME=VALUE lines of a fixture's state file.
std::map<std::string, std::string> StateOf(const char* fileName, const std::string& notRunning) {
    std::ifstream in(fileName);
    // A file that cannot be opened is taken to mean that the server was not started, so the
    // message tells how to run the tests.
    if (!in)
        throw std::runtime_error(notRunning + " (" + fileName + ")");
    std::map<std::string, std::string> values;
    // Splits at the first equals sign, so shop_password=a=b gives the value a=b. Lines without one
    // are skipped, and the last of two lines with the same name wins.
    for (std::string line; std::getline(in, line);)
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    return values;
}

// Each search starts again from the beginning of the text, so a value must not contain its own
// mark or the loop would not end. The marks are replaced in the order given.
std::string Filled(std::string text, const std::vector<std::pair<std::string, std::string>>& marks) {
    for (const auto& [mark, value] : marks)
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, mark.size(), value);
    return text;
}

} // namespace

const TPgCluster& TPgCluster::Get() {
    // A static local is set up once, even with several threads. If StateOf throws, it stays unset
    // and the next call tries again.
    static const TPgCluster cluster = [] {
        // Not const, because looking a name up with [] inserts it; a name the file lacks gives an
        // empty string.
        std::map<std::string, std::string> values =
            StateOf(BRELT_PG_STATE, "the PostgreSQL test cluster is not running: run these tests through ctest, "
                                    "whose fixture LiveServers starts it");
        TPgCluster c;
        c.Folder = values["folder"];
        c.ShopPassword = values["shop_password"];
        c.OtherPassword = values["other_password"];
        c.AdminPassword = values["admin_password"];
        return c;
    }();
    return cluster;
}

// Asks for the cluster whether or not the text has a mark, so it throws when the cluster is not
// running.
std::string FilledFromCluster(std::string text) {
    return Filled(std::move(text), {{"%F", TPgCluster::Get().Folder}, {"%P", TPgCluster::Get().ShopPassword}});
}

const TMyServer& TMyServer::Get() {
    static const TMyServer server = [] {
        std::map<std::string, std::string> values =
            StateOf(BRELT_MY_STATE, "the MariaDB test server is not running: run these tests through ctest, whose "
                                    "fixture LiveServers starts it");
        TMyServer s;
        s.Socket = values["socket"];
        s.ShopPassword = values["shop_password"];
        s.OtherPassword = values["other_password"];
        s.AdminPassword = values["admin_password"];
        return s;
    }();
    return server;
}

std::string FilledFromMyServer(std::string text) {
    return Filled(std::move(text), {{"%S", TMyServer::Get().Socket}, {"%P", TMyServer::Get().ShopPassword}});
}

TMyAdmin::TMyAdmin() : FConnection(mysql_init(nullptr)) {
    // With no host and a socket path the login goes over the local socket, and the port of 0 has
    // no effect.
    if (mysql_real_connect(FConnection, nullptr, "root", TMyServer::Get().AdminPassword.c_str(), nullptr, 0,
                           TMyServer::Get().Socket.c_str(), 0) == nullptr) {
        // The message belongs to the handle, so it is copied before the handle is closed. Closing
        // it here is necessary because the destructor does not run for a constructor that throws.
        const std::string reason = mysql_error(FConnection);
        mysql_close(FConnection);
        throw std::runtime_error("the test's own login failed: " + reason);
    }
}

TMyAdmin::~TMyAdmin() { mysql_close(FConnection); }

// Turns any outcome into text a test can compare: "error" and a number for a failure, an empty
// string for a statement without a result set, and NULL for no row or a null value.
std::string TMyAdmin::FirstValue(st_mysql* connection, const std::string& statement) {
    if (mysql_query(connection, statement.c_str()) != 0)
        return "error " + std::to_string(mysql_errno(connection));
    // Fetches the whole result at once, which leaves the connection free for the next statement.
    MYSQL_RES* result = mysql_store_result(connection);
    if (result == nullptr)
        return {};
    const MYSQL_ROW row = mysql_fetch_row(result);
    // The row points into the result, so the value is copied into a string before the result is
    // freed.
    std::string value = row != nullptr && row[0] != nullptr ? row[0] : "NULL";
    mysql_free_result(result);
    return value;
}

const TFbServer& TFbServer::Get() {
    static const TFbServer server = [] {
        std::map<std::string, std::string> values =
            StateOf(BRELT_FB_STATE, "the Firebird test server is not running: run these tests through ctest, whose "
                                    "fixture LiveServers starts it");
        TFbServer s;
        s.Folder = values["folder"];
        s.Port = values["port"];
        s.ShopPassword = values["shop_password"];
        s.OtherPassword = values["other_password"];
        s.AdminPassword = values["admin_password"];
        s.EmbeddedDatabase = values["embedded"];
        return s;
    }();
    return server;
}

// The Firebird mark is %N, a port number, where the other two servers are reached by a folder or a
// socket.
std::string FilledFromFbServer(std::string text) {
    return Filled(std::move(text), {{"%N", TFbServer::Get().Port}, {"%P", TFbServer::Get().ShopPassword}});
}

// The connection has to define a component called Conn, and both statements come as quoted,
// indented lines without the closing bracket, which is added here. The queries keep the class
// TShopQuery until WithClass replaces it. Storage is the component whose FieldMapping the dialog
// edits, and it reaches the queries through the two data sources.
std::string ShopModule(const std::string& connection, const std::string& connectionProperty,
                       const std::string& categoriesSql, const std::string& itemsSql) {
    return "object DmShop: TDmShop\n"
           "  OldCreateOrder = False\n"
           "  OnCreate = DataModuleCreate\n"
           "  Height = 300\n"
           "  Width = 400\n" +
           connection +
           "  object qryCategories: TShopQuery\n"
           "    " +
           connectionProperty +
           " = Conn\n"
           "    SQL.Strings = (\n" +
           categoriesSql +
           ")\n"
           "    Left = 40\n"
           "    Top = 72\n"
           "  end\n"
           "  object qryItems: TShopQuery\n"
           "    " +
           connectionProperty +
           " = Conn\n"
           "    SQL.Strings = (\n" +
           itemsSql +
           ")\n"
           "    Left = 40\n"
           "    Top = 128\n"
           "  end\n"
           "  object CategorySource: TDataSource\n"
           "    DataSet = qryCategories\n"
           "  end\n"
           "  object ItemSource: TDataSource\n"
           "    DataSet = qryItems\n"
           "  end\n"
           "  object Storage: TWebDavStorageDB\n"
           "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
           "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
           "    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'\n"
           "  end\n"
           "end\n";
}

std::string WithClass(std::string module, const std::string& queryClass) {
    // The 10 below is the length of TShopQuery. The new class must not contain that name, as the
    // search starts over after each replacement.
    for (std::size_t at; (at = module.find("TShopQuery")) != std::string::npos;)
        module.replace(at, 10, queryClass);
    return module;
}

// The script dumps the dialog as opened, sets the answer OK before the click on Validate that may
// need it, and dumps again. A failed run is recorded but does not stop the caller, who has to
// check that both states arrived.
TDialogStates DialogStates(const std::vector<std::string>& options, const std::string& module,
                           const std::vector<std::string>& environment) {
    std::vector<std::string> args = options;
    for (const std::string& a :
         {std::string("edit"), module, std::string("Storage.FieldMapping"), std::string("--script"), std::string("-")})
        args.push_back(a);
    const THostRun run = RunHost(args, "dump\nanswer OK\nclick Validate\ndump\nclose\n", environment);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    TDialogStates states;
    // The host prints one JSON event per line. The first state event goes to Opened and a later
    // one to Validated; other events are passed over.
    for (const std::string& line : Lines(run.Out)) {
        const json event = json::parse(line);
        if (event["event"] == "state")
            (states.Opened.is_null() ? states.Opened : states.Validated) = event;
    }
    return states;
}

// Throws when the state is null or the items are not strings, so a control without a list is not
// mistaken for an empty one.
std::vector<std::string> Items(const json& state, const char* control) {
    return state["controls"][control]["items"].get<std::vector<std::string>>();
}
