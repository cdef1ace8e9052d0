/*
 * Opens a read-only libpq connection and asks the server what columns a query or a table has.
 * TPgSession owns the connection and speaks in OIDs and modifiers; TPgDescribingSession wraps it,
 * turning named parameters into positional ones on the way in and OIDs into field types on the way
 * out. The constructor must finish its read-only check before a session can be used, and each
 * libpq result is held by a handle that clears it when an error is raised too.
 */
#include "platform/db/live/PgSession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/live/PgFieldType.h"
#include "platform/db/live/PgLibrary.h"
#include "platform/db/live/StatementText.h"
#include "platform/rtl/Strings.h"

#include <memory>
#include <utility>

namespace {

// A PGresult is released by PQclear, not by delete. Text that libpq returns from a result lives
// inside it, so it is copied before the handle goes.
struct TClearResult {
    void operator()(PGresult* result) const { PgLibrary().PQclear(result); }
};
using TResultHandle = std::unique_ptr<PGresult, TClearResult>;

constexpr unsigned TextOid = 25;

// The first line of a message of libpq's, which may add hints on further lines.
std::string FirstLine(const char* message) {
    std::string text = message != nullptr ? message : "";
    const std::size_t end = text.find('\n');
    if (end != std::string::npos)
        text.erase(end);
    text = Trim(text);
    // Keeps an error line from ending at its colon when libpq gives an empty message.
    return text.empty() ? std::string("no reason given") : text;
}

// The server's primary message comes first. The connection's message serves when there is no
// result at all, or when the error arose in libpq and the result has no such field.
std::string ResultError(PGconn* connection, const PGresult* result) {
    if (result != nullptr)
        if (const char* primary = PgLibrary().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
            return FirstLine(primary);
    return FirstLine(PgLibrary().PQerrorMessage(connection));
}

// Without a processor of its own, libpq prints notices to stderr.
void IgnoreNotice(void*, const char*) {}

// The cause goes along twice, inside the full line and by itself, so that a handler can use it
// without the prefix.
[[noreturn]] void FailToDescribe(const std::string& cause) {
    throw EStatementError("cannot describe the query: " + cause, cause);
}

} // namespace

// When a constructor throws, the destructor does not run, so each failure after the connection
// object exists must call PQfinish itself.
TPgSession::TPgSession(const TConnectionSettings& settings) {
    const std::string timeout = std::to_string(ConnectTimeoutSeconds);
    const std::string limit = std::to_string(StatementTimeoutMs);
    // The server applies these as the session starts, ahead of any statement. The limits carry no
    // unit, which PostgreSQL reads as milliseconds: 5000 is five seconds.
    const std::string options = "-c default_transaction_read_only=on -c statement_timeout=" + limit +
                                " -c lock_timeout=" + limit + " -c idle_in_transaction_session_timeout=" + limit;
    std::vector<std::pair<const char*, std::string>> given = {
        {"host", settings.Host}, {"port", settings.Port},         {"dbname", settings.Database},
        {"user", settings.User}, {"password", settings.Password}, {"connect_timeout", timeout},
        {"options", options},    {"client_encoding", "UTF8"},     {"application_name", "brelt-designer"},
    };
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    // By reference, because values keeps pointers into the strings of given; they must stay alive
    // and unchanged until the connect call returns.
    for (const auto& [keyword, value] : given) {
        // An empty setting is left out, so that libpq's environment and defaults apply.
        if (value.empty())
            continue;
        keywords.push_back(keyword);
        values.push_back(value.c_str());
    }
    // libpq finds the end of both arrays by a null entry, so they must stay of equal length.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The final 0 makes libpq take dbname as a plain name. Otherwise a Database written as a
    // connection string would be expanded and could override other settings.
    FConnection = PgLibrary().PQconnectdbParams(keywords.data(), values.data(), 0);
    if (FConnection == nullptr)
        throw EDatabaseError("cannot connect to PostgreSQL: out of memory");
    if (PgLibrary().PQstatus(FConnection) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string reason = FirstLine(PgLibrary().PQerrorMessage(FConnection));
        PgLibrary().PQfinish(std::exchange(FConnection, nullptr));
        throw EDatabaseError("cannot connect to PostgreSQL: " + reason);
    }
    PgLibrary().PQsetNoticeProcessor(FConnection, IgnoreNotice, nullptr);
    // A server or a pooler between may drop the options; then the session is not used.
    const TResultHandle shown(PgLibrary().PQexec(FConnection, "SHOW default_transaction_read_only"));
    // The order matters: the value is read only once a row is known to exist. A null result counts
    // as a fatal error in PQresultStatus, so it ends in refusal too.
    const bool readOnly = PgLibrary().PQresultStatus(shown.get()) == PGRES_TUPLES_OK &&
                          PgLibrary().PQntuples(shown.get()) == 1 &&
                          std::string(PgLibrary().PQgetvalue(shown.get(), 0, 0)) == "on";
    if (!readOnly) {
        PgLibrary().PQfinish(std::exchange(FConnection, nullptr));
        throw EDatabaseError("the PostgreSQL session is not read-only, so it is not used");
    }
}

TPgSession::~TPgSession() {
    if (FConnection != nullptr)
        PgLibrary().PQfinish(FConnection);
}

// Passing no parameter types leaves the server to infer them from the statement. Preparing under
// the empty name replaces the previous unnamed statement, so repeated calls leave nothing to clean
// up.
std::vector<TPgColumn> TPgSession::DescribeQuery(const std::string& statement, std::vector<unsigned>* parameterOids) {
    // libpq reads the text up to its first NUL; what follows would go unseen.
    if (statement.find('\0') != std::string::npos)
        FailToDescribe("its text holds a NUL character");
    // The unnamed statement: the server parses and analyses it, and nothing of it runs.
    const TResultHandle prepared(PgLibrary().PQprepare(FConnection, "", statement.c_str(), 0, nullptr));
    if (PgLibrary().PQresultStatus(prepared.get()) != PGRES_COMMAND_OK)
        FailToDescribe(ResultError(FConnection, prepared.get()));
    // The result of a prepare says only whether it worked; columns and parameter types need this
    // second request.
    const TResultHandle described(PgLibrary().PQdescribePrepared(FConnection, ""));
    if (PgLibrary().PQresultStatus(described.get()) != PGRES_COMMAND_OK)
        FailToDescribe(ResultError(FConnection, described.get()));
    std::vector<TPgColumn> columns;
    const int count = PgLibrary().PQnfields(described.get());
    for (int i = 0; i < count; ++i)
        columns.push_back({PgLibrary().PQfname(described.get(), i), PgLibrary().PQftype(described.get(), i),
                           PgLibrary().PQfmod(described.get(), i)});
    // An INSERT without RETURNING, for example, prepares without error but has no fields, and ends
    // here.
    if (columns.empty())
        FailToDescribe("it gives no columns");
    // Appended after the last check, so a failed call leaves the caller's vector as it was. Entry
    // 0 is the type of $1.
    if (parameterOids != nullptr)
        for (int i = 0; i < PgLibrary().PQnparams(described.get()); ++i)
            parameterOids->push_back(PgLibrary().PQparamtype(described.get(), i));
    return columns;
}

// to_regclass gives null for a name it cannot find, which yields no rows and so the not-found
// error below. The conditions drop system columns, numbered below zero, and columns already
// removed, which keep a catalog row.
std::vector<TPgColumn> TPgSession::DescribeTable(const std::string& tableName) {
    const char* const query = "SELECT a.attname, a.atttypid::int8, a.atttypmod FROM pg_catalog.pg_attribute a "
                              "WHERE a.attrelid = pg_catalog.to_regclass($1) AND a.attnum > 0 "
                              "AND NOT a.attisdropped ORDER BY a.attnum";
    // The parameter is declared and sent as text, and the last 0 of the call asks for text
    // results, which the number parsing below relies on.
    const unsigned types[] = {TextOid};
    const char* const values[] = {tableName.c_str()};
    const TResultHandle result(PgLibrary().PQexecParams(FConnection, query, 1, types, values, nullptr, nullptr, 0));
    if (PgLibrary().PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw EDatabaseError("cannot read the table '" + tableName + "': " + ResultError(FConnection, result.get()));
    std::vector<TPgColumn> columns;
    // An OID is unsigned and can exceed an int, hence stoul; a modifier can be -1, hence stoi.
    for (int row = 0; row < PgLibrary().PQntuples(result.get()); ++row)
        columns.push_back({PgLibrary().PQgetvalue(result.get(), row, 0),
                           static_cast<unsigned>(std::stoul(PgLibrary().PQgetvalue(result.get(), row, 1))),
                           std::stoi(PgLibrary().PQgetvalue(result.get(), row, 2))});
    if (columns.empty())
        throw EDatabaseError("table '" + tableName + "' not found");
    return columns;
}

namespace {

// Keeps the order and number of columns: a type unknown to the table still gives an entry, as
// ftUnknown.
std::vector<TLiveColumn> FromPg(const std::vector<TPgColumn>& columns) {
    std::vector<TLiveColumn> result;
    for (const TPgColumn& column : columns) {
        const TDeclaredFieldType type = FieldTypeFromPgType(column.Oid, column.TypeModifier);
        result.push_back({column.Name, type.DataType, type.Size, type.Precision});
    }
    return result;
}

class TPgDescribingSession : public TDescribingSession {
public:
    explicit TPgDescribingSession(const TConnectionSettings& settings) : FSession(settings) {}

    TLiveDescription DescribeQuery(const std::string& statement) override {
        const TPositionalStatement positional = PositionalParameters(statement);
        std::vector<unsigned> parameterOids;
        TLiveDescription description;
        description.Columns = FromPg(FSession.DescribeQuery(positional.Text, &parameterOids));
        // The server's count and the count found in the text are separate, so the loop stops at
        // the shorter. Both follow the same order: entry i belongs to $(i+1).
        for (std::size_t i = 0; i < parameterOids.size() && i < positional.Parameters.size(); ++i) {
            // The server reports a parameter's type without a modifier. A varchar parameter
            // therefore becomes ftWideMemo and a numeric one ftFMTBcd.
            const TDeclaredFieldType type = FieldTypeFromPgType(parameterOids[i], -1);
            description.Parameters.push_back({positional.Parameters[i], type.DataType, type.Size, type.Precision});
        }
        return description;
    }

    std::vector<TLiveColumn> DescribeTable(const std::string& tableName) override {
        return FromPg(FSession.DescribeTable(tableName));
    }

private:
    TPgSession FSession;
};

} // namespace

// Connects at once, so a failed login or a refused session raises here and not at the first
// description.
std::unique_ptr<TDescribingSession> OpenPgDescribingSession(const TConnectionSettings& settings) {
    return std::make_unique<TPgDescribingSession>(settings);
}
