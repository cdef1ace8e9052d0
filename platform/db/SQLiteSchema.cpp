#include "platform/db/SQLiteSchema.h"

#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

struct TFinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TDatabaseHandle = std::unique_ptr<sqlite3, TSQLiteSchemaReader::TClose>;
using TStatementHandle = std::unique_ptr<sqlite3_stmt, TFinalizeStatement>;

constexpr std::size_t MaxTableNameBytes = 1u << 20;

[[noreturn]] void Fail(const std::string& message) { throw EDatabaseError(message); }

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The file as a URI, every byte but the unreserved ones percent-encoded: '?', '#' and '%' in a
// path stay part of the path, and the query holds only what is added here.
std::string FileUri(const std::string& absolutePath) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : absolutePath) {
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri.push_back(ch);
        } else {
            uri.push_back('%');
            uri.push_back(digits[c >> 4]);
            uri.push_back(digits[c & 15]);
        }
    }
    return uri;
}

// Bytes 18 and 19 of the database header, the file format versions, are 2 in WAL mode.
bool IsWalModeDatabase(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20];
    if (!in.read(header, sizeof header))
        return false;
    return header[18] == 2 || header[19] == 2;
}

std::filesystem::path AbsolutePath(const std::string& databaseFile) {
    if (databaseFile.empty())
        Fail("no database file given");
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(databaseFile, error);
    if (error)
        Fail("cannot open database file " + Quoted(databaseFile) + ": " + error.message());
    return path.lexically_normal();
}

bool NonEmptyFile(const std::string& name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(name, error);
    return !error && size > 0;
}

// The URI parameters under which SQLite reads the database and writes nothing beside it, or an
// empty string where no such way exists.
//  - Not in WAL mode: read-only, which never creates a file.
//  - In WAL mode with a log that holds nothing: immutable, since the database file alone holds
//    everything, and a read-only connection would create the -wal and -shm files.
//  - In WAL mode with a log and its -shm file: the -shm file only read (readonly_shm), and the
//    log read through it.
//  - In WAL mode with a log but no -shm file: the log can only be read by a connection that
//    creates the -shm file, so there is no way.
std::string ReadOnlyParameters(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (!IsWalModeDatabase(path))
        return "?mode=ro";
    if (!NonEmptyFile(name + "-wal"))
        return "?mode=ro&immutable=1";
    std::error_code error;
    if (std::filesystem::exists(name + "-shm", error))
        return "?mode=ro&readonly_shm=1";
    return {};
}

TDatabaseHandle OpenReadOnly(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        Fail("database file " + Quoted(name) + " not found");
    if (status.type() == std::filesystem::file_type::directory)
        Fail("cannot open database file " + Quoted(name) + ": it is a folder");
    // A FIFO or a device would hang or never end before SQLite could tell it is no database.
    if (status.type() != std::filesystem::file_type::regular)
        Fail("cannot open database file " + Quoted(name) + ": it is not a regular file");

    const std::string parameters = ReadOnlyParameters(path);
    if (parameters.empty())
        Fail("cannot read database file " + Quoted(name) + " without writing beside it: its write-ahead log " +
             Quoted(name + "-wal") + " has no " + Quoted(name + "-shm") +
             " file; open the database once with SQLite to bring the log into it");
    const std::string uri = FileUri(name) + parameters;

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    TDatabaseHandle db(raw);
    if (rc != SQLITE_OK)
        Fail("cannot open database file " + Quoted(name) + ": " + (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
    sqlite3_extended_result_codes(db.get(), 1);
    // The schema comes from a file of unknown origin: no function in it runs with trust.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // A writer in another process may hold a lock for a moment.
    sqlite3_busy_timeout(db.get(), 2000);
    return db;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

} // namespace

void TSQLiteSchemaReader::TClose::operator()(sqlite3* db) const { sqlite3_close(db); }

TSQLiteSchemaReader::TSQLiteSchemaReader(const std::string& databaseFile) {
    const std::filesystem::path path = AbsolutePath(databaseFile);
    FName = path.string();
    FDatabase = OpenReadOnly(path);
}

TSQLiteSchemaReader::~TSQLiteSchemaReader() = default;

std::vector<TSQLiteColumn> TSQLiteSchemaReader::TableColumns(const std::string& tableName) const {
    const std::string& name = FName;
    const TDatabaseHandle& db = FDatabase;
    // No table is called so; SQLite would read such a name only up to its first NUL.
    if (tableName.empty() || tableName.find('\0') != std::string::npos || tableName.size() > MaxTableNameBytes)
        Fail("table " + Quoted(tableName) + " not found in database file " + Quoted(name));
    const auto readError = [&] { Fail("cannot read database file " + Quoted(name) + ": " + sqlite3_errmsg(db.get())); };

    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT name, type FROM pragma_table_xinfo(?1) WHERE hidden <> 1", -1, &raw,
                           nullptr) != SQLITE_OK)
        readError();
    const TStatementHandle statement(raw);
    if (sqlite3_bind_text(statement.get(), 1, tableName.data(), static_cast<int>(tableName.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        readError();

    std::vector<TSQLiteColumn> columns;
    for (;;) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            readError();
        columns.push_back({ColumnText(statement.get(), 0), ColumnText(statement.get(), 1)});
    }
    if (columns.empty())
        Fail("table " + Quoted(tableName) + " not found in database file " + Quoted(name));
    return columns;
}

std::vector<TSQLiteColumn> TSQLiteSchemaReader::QueryColumns(const std::string& statement) const {
    const std::string& name = FName;
    const TDatabaseHandle& db = FDatabase;
    const auto fail = [&](const std::string& cause) {
        throw EStatementError("cannot describe the query on database file " + Quoted(name) + ": " + cause, cause);
    };
    if (statement.size() > static_cast<std::size_t>(sqlite3_limit(db.get(), SQLITE_LIMIT_SQL_LENGTH, -1)))
        fail("the statement is too long");

    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), statement.data(), static_cast<int>(statement.size()), 0, &raw, &tail);
    const TStatementHandle prepared(raw);
    if (rc != SQLITE_OK)
        fail(sqlite3_errmsg(db.get()));
    if (!prepared)
        fail("no statement");
    // Whatever follows the first statement must be nothing but blanks and comments: SQLite
    // prepares the rest to nothing then.
    const char* const end = statement.data() + statement.size();
    while (tail != nullptr && tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        const int nextRc = sqlite3_prepare_v3(db.get(), tail, static_cast<int>(end - tail), 0, &next, &nextTail);
        const TStatementHandle rest(next);
        if (nextRc != SQLITE_OK || rest)
            fail("more than one statement");
        if (nextTail == nullptr || nextTail <= tail)
            break;
        tail = nextTail;
    }
    if (!sqlite3_stmt_readonly(prepared.get()))
        fail("the statement would write");

    std::vector<TSQLiteColumn> columns;
    const int count = sqlite3_column_count(prepared.get());
    for (int i = 0; i < count; ++i) {
        const char* columnName = sqlite3_column_name(prepared.get(), i);
        const char* declared = sqlite3_column_decltype(prepared.get(), i);
        columns.push_back({columnName != nullptr ? columnName : "", declared != nullptr ? declared : ""});
    }
    if (columns.empty())
        fail("the statement gives no columns");
    return columns;
}

std::vector<TSQLiteColumn> ReadSQLiteTableColumns(const std::string& databaseFile, const std::string& tableName) {
    return TSQLiteSchemaReader(databaseFile).TableColumns(tableName);
}

std::vector<TSQLiteColumn> ReadSQLiteQueryColumns(const std::string& databaseFile, const std::string& statement) {
    return TSQLiteSchemaReader(databaseFile).QueryColumns(statement);
}
