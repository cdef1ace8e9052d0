/*
 * Opens a MySQL or MariaDB connection, makes its session read-only with limits on waiting, and
 * learns a statement's columns by preparing it. The TMySession constructor either completes every
 * step or closes the connection and raises, so a session that exists is ready for use.
 * DescribeQuery and DescribeTable both go through Describe and put their own wording around its
 * failures. TMyDescribingSession wraps such a session for callers of TDescribingSession and turns
 * each column into a field type for the connection's data-access library.
 */
#include "platform/db/live/MySession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/live/MyLibrary.h"
#include "platform/db/live/StatementText.h"

#include <memory>
#include <utility>

namespace {

// The login methods a session may take: each sends a hash or a scramble, never the password
// itself over a connection that is not private, and none asks a person anything (as the dialog
// of PAM logins would).
constexpr const char* SafeLogins = "mysql_native_password,caching_sha2_password,sha256_password,client_ed25519";

// The server's error number that DescribeTable reports as a table not found; other failures keep
// the server's own text.
constexpr unsigned ErNoSuchTable = 1146;

// A message of the library's or the server's as one line: a syntax error quotes the statement,
// line breaks and all.
std::string OneLine(const char* message) {
    // A run of blanks and control characters becomes one space, written only once a visible
    // character follows, so none is left at either end: " a\r\n b " gives "a b". A null or blank
    // message gives the fixed text at the end.
    std::string text;
    bool blank = false;
    for (const char* c = message != nullptr ? message : ""; *c != '\0'; ++c) {
        // Without the cast, the bytes of non-ASCII text would be negative where char is signed,
        // and would be dropped as blanks.
        if (static_cast<unsigned char>(*c) <= ' ') {
            blank = !text.empty();
            continue;
        }
        if (blank)
            text += ' ';
        blank = false;
        text += *c;
    }
    return text.empty() ? std::string("no reason given") : text;
}

// The unique_ptr calls this only for a statement that is not null. The handles are locals of
// TMySession's methods, so they are released before the connection is closed.
struct TCloseStatement {
    void operator()(MYSQL_STMT* statement) const { MyLibrary().mysql_stmt_close(statement); }
};
using TStatementHandle = std::unique_ptr<MYSQL_STMT, TCloseStatement>;

struct TFreeResult {
    void operator()(MYSQL_RES* result) const { MyLibrary().mysql_free_result(result); }
};
using TResultHandle = std::unique_ptr<MYSQL_RES, TFreeResult>;

// The port as a number, 0 for none.
unsigned PortOf(const std::string& port) {
    // Port 0 has the client library use its default port.
    if (port.empty())
        return 0;
    unsigned value = 0;
    for (const char c : port) {
        // Testing the value before the next digit is added keeps it from overflowing: "700000" is
        // refused at its sixth digit, when the value is already 70000.
        if (c < '0' || c > '9' || value > 65535)
            throw EDatabaseError("cannot connect to MySQL: the port '" + port + "' is not a number from 1 to 65535");
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Catches what the loop lets through: a value that passes the limit with its last digit, such
    // as 70000, and zero.
    if (value == 0 || value > 65535)
        throw EDatabaseError("cannot connect to MySQL: the port '" + port + "' is not a number from 1 to 65535");
    return value;
}

// The characters a name may have without backticks. Bytes from 0x80 up are accepted so that the
// multi-byte characters of a UTF-8 name pass whole.
bool IsNamePart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

// Splits the name at its dots into parts, each bare or in backticks, and writes every part in
// backticks, so that shop.order works although ORDER is a reserved word. A text that does not read
// as such a name gives an empty string; it is refused, not repaired.
std::string QuotedMyTableName(const std::string& tableName) {
    std::string quoted;
    std::size_t at = 0;
    while (true) {
        std::string part;
        if (at < tableName.size() && tableName[at] == '`') {
            ++at;
            while (true) {
                // The closing backtick is missing.
                if (at >= tableName.size())
                    return {};
                if (tableName[at] == '`') {
                    // Two backticks inside a quoted part stand for one; the part holds the single
                    // one, and it is doubled again when written out.
                    if (at + 1 < tableName.size() && tableName[at + 1] == '`') {
                        part += '`';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                part += tableName[at++];
            }
        } else {
            while (at < tableName.size() && IsNamePart(tableName[at]))
                part += tableName[at++];
        }
        // An empty part means an empty name, a dot at the start or end, or two dots in a row. A
        // NUL can only come from a quoted part, since IsNamePart does not accept it.
        if (part.empty() || part.find('\0') != std::string::npos)
            return {};
        std::string doubled;
        for (const char c : part)
            doubled += c == '`' ? std::string("``") : std::string(1, c);
        quoted += "`" + doubled + "`";
        if (at == tableName.size())
            return quoted;
        // Only a dot may follow a part, so a bare name with a space in it, such as my table, is
        // refused here.
        if (tableName[at] != '.')
            return {};
        quoted += '.';
        ++at;
    }
}

// The port is read before mysql_init, so a bad one raises with nothing to release. After that each
// failure closes the connection itself, because the destructor does not run for an object whose
// constructor raises.
TMySession::TMySession(const TConnectionSettings& settings) {
    const TMyLibrary& my = MyLibrary();
    const unsigned port = PortOf(settings.Port);
    FConnection = my.mysql_init(nullptr);
    if (FConnection == nullptr)
        throw EDatabaseError("cannot connect to MySQL: out of memory");
    // mysql_options reads these values through a pointer, so they need variables of the type it
    // expects, unsigned int.
    const unsigned connectTimeout = ConnectTimeoutSeconds;
    const unsigned ioTimeout = IoTimeoutSeconds;
    const unsigned off = 0;
    const std::string characterSet = settings.CharacterSet.empty() ? "utf8mb4" : settings.CharacterSet;
    // mysql_options takes LOCAL INFILE's null for "on": the off is given as a value.
    const bool set = my.mysql_options(FConnection, MYSQL_OPT_LOCAL_INFILE, &off) == 0 &&
                     my.mysql_options(FConnection, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout) == 0 &&
                     my.mysql_options(FConnection, MYSQL_OPT_READ_TIMEOUT, &ioTimeout) == 0 &&
                     my.mysql_options(FConnection, MYSQL_OPT_WRITE_TIMEOUT, &ioTimeout) == 0 &&
                     my.mysql_options(FConnection, MYSQL_SET_CHARSET_NAME, characterSet.c_str()) == 0 &&
                     my.mysql_options(FConnection, MARIADB_OPT_RESTRICTED_AUTH, SafeLogins) == 0;
    // The options count only when set before connecting, and the chain above stops at the first
    // one refused; a session lacking any of them is not opened.
    if (!set) {
        my.mysql_close(std::exchange(FConnection, nullptr));
        throw EDatabaseError("cannot connect to MySQL: the client library refuses the session's options");
    }
    // A host that begins with a slash is the path of a Unix socket: it goes in the socket
    // argument, and the host is null.
    const bool socket = settings.Host.starts_with('/');
    const auto text = [](const std::string& value) { return value.empty() ? nullptr : value.c_str(); };
    if (my.mysql_real_connect(FConnection, socket ? nullptr : text(settings.Host), text(settings.User),
                              text(settings.Password), settings.Database.c_str(), port,
                              socket ? settings.Host.c_str() : nullptr, 0) == nullptr) {
        // The message belongs to the connection, so it is copied before mysql_close frees it.
        const std::string reason = OneLine(my.mysql_error(FConnection));
        my.mysql_close(std::exchange(FConnection, nullptr));
        throw EDatabaseError("cannot connect to MySQL: " + reason);
    }
    try {
        const char* server = my.mysql_get_server_info(FConnection);
        // Decides which name and unit the statement time limit takes below.
        FMariaDB = server != nullptr && std::string(server).find("MariaDB") != std::string::npos;
        MY_CHARSET_INFO connectionSet{};
        my.mysql_get_character_set_info(FConnection, &connectionSet);
        // Asks for the character set the connection really has, not the one requested; it decides
        // whether text columns become wide types.
        FUnicode = IsUnicodeCharacterSet(connectionSet.csname != nullptr ? connectionSet.csname : "");
        // This sets the mode of transactions started later in the session, so it comes before
        // START TRANSACTION.
        Run("SET SESSION TRANSACTION READ ONLY");
        const std::string limit = std::to_string(StatementTimeoutSeconds);
        // MariaDB takes the limit in seconds and MySQL in milliseconds: 5 seconds would be sent as
        // 5 or as 5000.
        Run(FMariaDB ? "SET SESSION max_statement_time = " + limit
                     : "SET SESSION max_execution_time = " + std::to_string(StatementTimeoutSeconds * 1000));
        // Preparing a statement can wait for a table's metadata lock, for instance while another
        // session alters the table; this bounds that wait.
        Run("SET SESSION lock_wait_timeout = " + limit + ", SESSION innodb_lock_wait_timeout = " + limit);
        Run("START TRANSACTION READ ONLY");
        std::string readOnly;
        try {
            readOnly = Run("SELECT @@session.transaction_read_only");
        } catch (const EDatabaseError&) {
            // MariaDB before 11.1 and MySQL before 5.7.20 know only the older name.
            readOnly = Run("SELECT @@session.tx_read_only");
        }
        // The server's own answer decides, not the success of the statements above. An empty
        // answer, as Run gives for no row or a NULL, is refused too. The exception goes to the
        // handler just below, which closes the connection.
        if (readOnly != "1")
            throw EDatabaseError("the server does not report it read-only");
    } catch (const EDatabaseError& e) {
        my.mysql_close(std::exchange(FConnection, nullptr));
        throw EDatabaseError("the MySQL session is not read-only, so it is not used: " + e.Message);
    }
}

TMySession::~TMySession() {
    // Closing ends the read-only transaction: nothing was written to keep.
    if (FConnection != nullptr)
        MyLibrary().mysql_close(FConnection);
}

// Gives the first column of the first row as text, or an empty string when there is no result (as
// for a SET), no row or a NULL. The result is fetched whole, since the connection takes no further
// command while rows are waiting.
std::string TMySession::Run(const std::string& statement) {
    const TMyLibrary& my = MyLibrary();
    if (my.mysql_real_query(FConnection, statement.data(), statement.size()) != 0)
        throw EDatabaseError(OneLine(my.mysql_error(FConnection)));
    const TResultHandle result(my.mysql_store_result(FConnection));
    if (result == nullptr)
        return {};
    const MYSQL_ROW row = my.mysql_fetch_row(result.get());
    return row != nullptr && my.mysql_num_fields(result.get()) > 0 && row[0] != nullptr ? std::string(row[0])
                                                                                        : std::string();
}

// The error number is filled in only when the server refuses the statement; it stays 0 for the
// other failures, so a caller can tell them apart.
std::vector<TMyColumn> TMySession::Describe(const std::string& statement, unsigned& errorNumber) {
    const TMyLibrary& my = MyLibrary();
    errorNumber = 0;
    const TStatementHandle prepared(my.mysql_stmt_init(FConnection));
    if (prepared == nullptr)
        throw EDatabaseError("out of memory");
    // Prepared only: the server parses it and resolves its names, and nothing of it runs.
    if (my.mysql_stmt_prepare(prepared.get(), statement.data(), statement.size()) != 0) {
        errorNumber = my.mysql_stmt_errno(prepared.get());
        throw EDatabaseError(OneLine(my.mysql_stmt_error(prepared.get())));
    }
    const TResultHandle metadata(my.mysql_stmt_result_metadata(prepared.get()));
    // A statement such as an INSERT can be prepared without error but has no result set, hence no
    // metadata.
    if (metadata == nullptr || my.mysql_stmt_field_count(prepared.get()) == 0)
        throw EDatabaseError("it gives no columns");
    std::vector<TMyColumn> columns;
    const unsigned count = my.mysql_num_fields(metadata.get());
    for (unsigned i = 0; i < count; ++i) {
        const MYSQL_FIELD* field = my.mysql_fetch_field_direct(metadata.get(), i);
        TMyColumn column;
        // The field belongs to the metadata, which is freed on return, so the name is copied, by
        // its length.
        column.Name = field->name != nullptr ? std::string(field->name, field->name_length) : std::string();
        column.Type.Type = field->type;
        column.Type.Flags = field->flags;
        column.Type.Length = field->length;
        column.Type.Decimals = field->decimals;
        column.Type.CharacterSet = field->charsetnr;
        // A character set the client library does not know counts as one byte per character, which
        // keeps the later division of the length valid.
        const MARIADB_CHARSET_INFO* set = my.mariadb_get_charset_by_nr(field->charsetnr);
        column.Type.MaxBytesPerCharacter = set != nullptr && set->char_maxlen > 0 ? set->char_maxlen : 1;
        columns.push_back(std::move(column));
    }
    return columns;
}

// Failures are raised as an EStatementError with two texts: the full message and the bare reason.
std::vector<TMyColumn> TMySession::DescribeQuery(const std::string& statement) {
    if (statement.find('\0') != std::string::npos)
        throw EStatementError("cannot describe the query: its text holds a NUL character",
                              "its text holds a NUL character");
    unsigned errorNumber = 0;
    try {
        return Describe(statement, errorNumber);
    } catch (const EDatabaseError& e) {
        throw EStatementError("cannot describe the query: " + e.Message, e.Message);
    }
}

std::vector<TMyColumn> TMySession::DescribeTable(const std::string& tableName) {
    const std::string quoted = QuotedMyTableName(tableName);
    if (quoted.empty())
        throw EDatabaseError("cannot read the table '" + tableName + "': not a table's name");
    unsigned errorNumber = 0;
    try {
        // The statement is only prepared, so no row is read, however large the table is.
        return Describe("SELECT * FROM " + quoted, errorNumber);
    } catch (const EDatabaseError& e) {
        // Describe sets the number through its reference before it raises, so it can be read here.
        if (errorNumber == ErNoSuchTable)
            throw EDatabaseError("table '" + tableName + "' not found");
        throw EDatabaseError("cannot read the table '" + tableName + "': " + e.Message);
    }
}

namespace {

class TMyDescribingSession : public TDescribingSession {
public:
    // The connection is made while FSession is initialized; if that raises, no object comes to
    // exist.
    explicit TMyDescribingSession(const TConnectionSettings& settings)
        : FSession(settings), FLibrary(settings.Library) {}

    TLiveDescription DescribeQuery(const std::string& statement) override {
        // MySQL prepares only question marks as parameters: WHERE ID = :ID is sent as WHERE ID =
        // ?.
        const TPositionalStatement positional =
            PositionalParameters(statement, TParameterMarks::Question, TSqlDialect::MySQL);
        // The server describes a parameter's type only once it is given a value: Parameters
        // stays empty.
        TLiveDescription description;
        description.Columns = FromMy(FSession.DescribeQuery(positional.Text));
        return description;
    }

    std::vector<TLiveColumn> DescribeTable(const std::string& tableName) override {
        return FromMy(FSession.DescribeTable(tableName));
    }

private:
    // Columns keep the order of the result, and one whose type has no row in the table is still
    // listed, as ftUnknown.
    std::vector<TLiveColumn> FromMy(const std::vector<TMyColumn>& columns) const {
        std::vector<TLiveColumn> result;
        for (const TMyColumn& column : columns) {
            const TDeclaredFieldType type = FieldTypeFromMyType(column.Type, FLibrary, FSession.UnicodeConnection());
            result.push_back({column.Name, type.DataType, type.Size, type.Precision});
        }
        return result;
    }

    TMySession FSession;
    TLiveLibrary FLibrary;
};

} // namespace

// Connects within this call, so a refused login or an unreachable server raises here and not at
// the first description.
std::unique_ptr<TDescribingSession> OpenMyDescribingSession(const TConnectionSettings& settings) {
    return std::make_unique<TMyDescribingSession>(settings);
}
