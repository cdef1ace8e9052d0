#pragma once
// What the live-dataset tests share: components written as modules write them, and the
// throwaway PostgreSQL and MariaDB servers that the ctest fixture LiveServers runs.
#include "platform/forms/FormTree.h"

#include <string>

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
