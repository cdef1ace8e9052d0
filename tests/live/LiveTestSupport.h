#pragma once
// What the live-dataset tests share: components and modules written as modules write them, the
// mapping dialog run on a module, and the throwaway PostgreSQL, MariaDB and Firebird servers
// that the ctest fixture LiveServers runs.
#include "platform/forms/FormTree.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using json = nlohmann::json;

// A module whose body is the given component text, as the parser reads it: its first child is
// the component.
TFormTree WrittenComponent(const std::string& componentText);

// The test cluster, from the state file the fixture writes. Raises std::runtime_error, which
// fails the test, when the cluster is not running.
struct TPgCluster {
    std::string Folder; // the socket's folder: the host to give libpq
    std::string ShopPassword;
    std::string OtherPassword;
    std::string AdminPassword;

    static const TPgCluster& Get();
};

// The text of a connection with %F replaced by the cluster's socket folder and %P by the shop
// user's password.
std::string FilledFromCluster(std::string text);

// The MariaDB test server, from the state file its start writes; raises
// std::runtime_error, which fails the test, when the server is not running.
struct TMyServer {
    std::string Socket; // the server's Unix socket: the host to give a connection
    std::string ShopPassword;
    std::string OtherPassword;
    std::string AdminPassword;

    static const TMyServer& Get();
};

// The text of a connection with %S replaced by the server's socket and %P by the shop user's
// password.
std::string FilledFromMyServer(std::string text);

struct st_mysql;

// A connection of the test's own to the MariaDB test server, as root, to look at what the
// sessions did.
class TMyAdmin {
public:
    TMyAdmin();
    ~TMyAdmin();
    TMyAdmin(const TMyAdmin&) = delete;
    TMyAdmin& operator=(const TMyAdmin&) = delete;

    // The first value of the statement's first row ("NULL" for a null, "" for no result), or
    // "error N" with the server's error number.
    std::string Value(const std::string& statement) const { return FirstValue(FConnection, statement); }
    static std::string FirstValue(st_mysql* connection, const std::string& statement);

private:
    st_mysql* FConnection;
};

// The Firebird test server, from the state file the fixture writes; raises as TPgCluster does.
struct TFbServer {
    std::string Folder;
    std::string Port;
    std::string ShopPassword;
    std::string OtherPassword;
    std::string AdminPassword;
    std::string EmbeddedDatabase; // a copy of the server's schema, for the embedded engine

    static const TFbServer& Get();
};

// The text with %N replaced by the Firebird server's port and %P by the shop user's password.
std::string FilledFromFbServer(std::string text);

// A module as the environment writes one, its own root class, events and everyday properties:
// the connection's text, the queries qryCategories and qryItems of class TShopQuery that name
// it by connectionProperty, their data sources and a mapping of a storage on them.
std::string ShopModule(const std::string& connection, const std::string& connectionProperty,
                       const std::string& categoriesSql, const std::string& itemsSql);

// The module with TShopQuery replaced by the query class.
std::string WithClass(std::string module, const std::string& queryClass);

// The mapping dialog on the module: its state as it opens, and after Validate, once the roles
// hold what it suggested.
struct TDialogStates {
    json Opened;
    json Validated;
};

// environment: as RunHost takes it.
TDialogStates DialogStates(const std::vector<std::string>& options, const std::string& module,
                           const std::vector<std::string>& environment = {});

// The items of a control of a dialog's state.
std::vector<std::string> Items(const json& state, const char* control);
