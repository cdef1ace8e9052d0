#pragma once
// A session with a PostgreSQL server through libpq, for describing results and nothing else.
// The session is read-only from its start (default_transaction_read_only), every statement and
// lock wait is bounded by StatementTimeoutMs and the connection by ConnectTimeoutSeconds; a
// session that the server does not report read-only is refused. Settings left empty fall to
// libpq's own ways (PGHOST, PGUSER, PGPASSWORD, the password file, ...). Notices are dropped.
//
// DescribeQuery prepares one statement with positional parameters ($1) and describes it, its
// parameters' types too when asked; it never executes it. DescribeTable reads a table's or view's columns from the
// catalog, the name passed as a bound parameter and read as SQL reads a name (unquoted folded to lower case, "Quoted"
// kept, schema.table).
//
// Every failure raises EDatabaseError with one line: the server's or libpq's primary message.
// No message holds the password.
#include "platform/db/live/DescribingSession.h"
#include "platform/db/live/LiveConnection.h"

#include <memory>
#include <string>
#include <vector>

struct pg_conn;

struct TPgColumn {
    std::string Name;
    unsigned Oid = 0;
    int TypeModifier = -1;
};

class TPgSession {
public:
    static constexpr int ConnectTimeoutSeconds = 5;
    static constexpr int StatementTimeoutMs = 5000;

    explicit TPgSession(const TConnectionSettings& settings);
    ~TPgSession();
    TPgSession(const TPgSession&) = delete;
    TPgSession& operator=(const TPgSession&) = delete;

    std::vector<TPgColumn> DescribeQuery(const std::string& statement, std::vector<unsigned>* parameterOids = nullptr);
    std::vector<TPgColumn> DescribeTable(const std::string& tableName);

    // The connection itself, for tests that try what the session allows.
    pg_conn* Handle() const { return FConnection; }

private:
    pg_conn* FConnection = nullptr;
};

// A describing session over a TPgSession (DescribingSession.h): named parameters given as
// positional ones, types mapped by PgFieldType.
std::unique_ptr<TDescribingSession> OpenPgDescribingSession(const TConnectionSettings& settings);
