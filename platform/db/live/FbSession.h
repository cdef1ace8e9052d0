#pragma once
// A session with a Firebird database through libfbclient, for describing results and nothing
// else: a server's database (host:path, host/port:path, or a database and a Server setting),
// or a database file named without a server, which the embedded engine opens (FbLibrary.h
// keeps its lock files and log in a private folder).
//
// The attachment is bounded by ConnectTimeoutSeconds. Each description runs in a read-only
// transaction of its own that never waits for a lock and is rolled back after it; the statement
// is prepared and described and never executed. Firebird 3 has no statement timeout of its own:
// a description, all its calls together, runs on a thread of its own and is waited for no longer
// than StatementTimeoutMs; then it is cancelled, which ends a prepare that the server is working
// on, and the session is given up (no further call of it, not even the rollback or the detach,
// which would wait again; a call that waits for a server or a network that stopped answering
// is left waiting), so that a server that stops answering costs one timeout. A statement that the server does not
// report as a SELECT (FOR UPDATE or not) is refused after its prepare. A table's columns are those of a SELECT * of it,
// once the catalog (read with the name as a bound value) has said that it is there.
//
// Every failure raises EDatabaseError with one line, the client's messages joined; no message
// holds the password.
#include "platform/db/live/DescribingSession.h"
#include "platform/db/live/FbFieldType.h"
#include "platform/db/live/LiveConnection.h"

#include <ibase.h>

#include <memory>
#include <string>
#include <vector>

struct TFbColumn {
    std::string Name; // the result's name: the alias, else the column's
    TFbColumnType Type;
};

struct TFbStatement {
    std::vector<TFbColumn> Columns;
    std::vector<TFbColumn> Parameters; // for each ?, named "" by the server
};

// How the client is to reach the database: the name given to the attachment, and whether it
// is a file that the embedded engine opens.
struct TFbTarget {
    std::string Attach;
    bool Embedded = false;
};

// Host and Port set: host/port:database; Protocol=Local: the database as a file; else the
// database as written when it names a server (host:path, host/port:path, inet://...), or as a
// file counted from the settings' base folder. A drive letter (C:\Data\shop.fdb) is no server.
TFbTarget FbTargetOf(const TConnectionSettings& settings);

struct TFbAttachment;

class TFbSession {
public:
    static constexpr int ConnectTimeoutSeconds = 5;
    static constexpr int StatementTimeoutMs = 5000;

    explicit TFbSession(const TConnectionSettings& settings);
    ~TFbSession();
    TFbSession(const TFbSession&) = delete;
    TFbSession& operator=(const TFbSession&) = delete;

    // A statement with positional parameters (?).
    TFbStatement DescribeQuery(const std::string& statement);
    // A table or view by its name as SQL reads it: unquoted folded to upper case, "Quoted" kept.
    std::vector<TFbColumn> DescribeTable(const std::string& tableName);

private:
    // Shared with the calls that a description runs on a thread of their own (FbSession.cpp).
    std::shared_ptr<TFbAttachment> FAttachment;
};

// A describing session over a TFbSession (DescribingSession.h): named parameters given as ?
// marks, types mapped by FbFieldType for the connection's library.
std::unique_ptr<TDescribingSession> OpenFbDescribingSession(const TConnectionSettings& settings);
