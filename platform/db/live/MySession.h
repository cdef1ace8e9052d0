#pragma once
// A session with a MySQL or MariaDB server through libmariadb, for describing results and
// nothing else. LOCAL INFILE is never allowed, the connection is bounded by
// ConnectTimeoutSeconds and every read and write by IoTimeoutSeconds; no option file is read,
// and only the login methods that send no password in the clear and ask nobody are taken.
// Once in, the session is set read-only (SET SESSION TRANSACTION READ ONLY, then START
// TRANSACTION READ ONLY), every statement is bounded by StatementTimeoutSeconds
// (max_statement_time on MariaDB, max_execution_time on MySQL) and every lock wait too; a
// session that the server does not report read-only is refused.
//
// A Host that starts with a slash names the server's Unix socket; an empty one is the
// library's own default. The connection's character set is the settings' CharacterSet, or
// utf8mb4 when none is named.
//
// DescribeQuery prepares one statement with positional parameters (?) and reads its result's
// description; it never executes it. DescribeTable does the same for SELECT * of the table,
// its name read as MySQL reads one (`quoted` or plain, schema.table) and written again quoted,
// so that no name is ever SQL.
//
// Every failure raises EDatabaseError with one line: the server's or the library's message.
// No message holds the password.
#include "platform/db/live/DescribingSession.h"
#include "platform/db/live/LiveConnection.h"
#include "platform/db/live/MyFieldType.h"

#include <memory>
#include <string>
#include <vector>

struct st_mysql;

struct TMyColumn {
    std::string Name;
    TMyColumnType Type;
};

class TMySession {
public:
    static constexpr int ConnectTimeoutSeconds = 5;
    static constexpr int StatementTimeoutSeconds = 5;
    static constexpr int IoTimeoutSeconds = 10;

    explicit TMySession(const TConnectionSettings& settings);
    ~TMySession();
    TMySession(const TMySession&) = delete;
    TMySession& operator=(const TMySession&) = delete;

    std::vector<TMyColumn> DescribeQuery(const std::string& statement);
    std::vector<TMyColumn> DescribeTable(const std::string& tableName);

    // Whether text on this connection is Unicode (its character set is utf8mb4, say).
    bool UnicodeConnection() const { return FUnicode; }
    // Whether the server is MariaDB rather than MySQL.
    bool MariaDB() const { return FMariaDB; }
    // The connection itself, for tests that try what the session allows.
    st_mysql* Handle() const { return FConnection; }

private:
    // Runs one statement of the session's own and gives the first value of its first row, or
    // "" when it gives no rows; raises EDatabaseError with the server's message.
    std::string Run(const std::string& statement);
    // Prepares the statement and reads its result's description; raises EDatabaseError with
    // the server's message, its error number in errorNumber.
    std::vector<TMyColumn> Describe(const std::string& statement, unsigned& errorNumber);

    st_mysql* FConnection = nullptr;
    bool FUnicode = true;
    bool FMariaDB = true;
};

// A describing session over a TMySession (DescribingSession.h): named parameters given as ?,
// types mapped by MyFieldType for the settings' library.
std::unique_ptr<TDescribingSession> OpenMyDescribingSession(const TConnectionSettings& settings);

// The table name read as MySQL reads one, each part `quoted` again; "" when the text is not a
// name (an empty part, an open quote, anything but letters, digits, _ and $ outside quotes).
std::string QuotedMyTableName(const std::string& tableName);
