#include "platform/db/live/FbSession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/live/FbLibrary.h"
#include "platform/db/live/StatementText.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>

namespace {

using TStatus = ISC_STATUS[ISC_STATUS_LENGTH];

// The client's messages of a failed call, joined into one line.
std::string StatusText(const ISC_STATUS* status) {
    std::string text;
    const ISC_STATUS* vector = status;
    char line[1024];
    while (FbLibrary().fb_interpret(line, sizeof line, &vector) > 0) {
        std::string part = Trim(std::string(line));
        if (part.empty())
            continue;
        // A message that ends its sentence is followed by the next; one that does not, by
        // what it is about (-Table unknown -ITEMS).
        if (!text.empty())
            text += text.back() == '.' ? " " : ": ";
        text += part.front() == '-' ? part.substr(1) : part;
    }
    return text.empty() ? std::string("no reason given") : text;
}

bool Failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

std::string NoAnswer() {
    return "no answer within " + std::to_string(TFbSession::StatementTimeoutMs / 1000) + " seconds";
}

} // namespace

// The attachment, and whether a bounded call gave up on it: then no further call is made of it.
struct TFbAttachment {
    isc_db_handle Handle = 0;
    std::atomic<bool> Stalled{false};
};

namespace {

void Check(const ISC_STATUS* status, const std::string& what, const TFbAttachment& attachment) {
    if (attachment.Stalled)
        throw EDatabaseError(what + ": " + NoAnswer());
    if (Failed(status))
        throw EDatabaseError(what + ": " + StatusText(status));
}

// Runs the calls of one piece of work on a thread of their own and waits for them no longer
// than the statement timeout. Then the attachment is given up and its running call cancelled,
// which ends one that the server is working on; a call that waits for a server or a network
// that stopped answering does not end so, and is left waiting where it is, with what it uses.
template <class TResult>
TResult RunBounded(const std::shared_ptr<TFbAttachment>& attachment, std::function<TResult()> work,
                   const std::string& what) {
    auto task = std::make_shared<std::packaged_task<TResult()>>(std::move(work));
    std::future<TResult> result = task->get_future();
    std::thread([task, attachment] { (*task)(); }).detach();
    const auto timeout = std::chrono::milliseconds(TFbSession::StatementTimeoutMs);
    if (result.wait_for(timeout) == std::future_status::ready)
        return result.get();
    attachment->Stalled = true;
    TStatus status{};
    FbLibrary().fb_cancel_operation(status, &attachment->Handle, fb_cancel_raise);
    if (result.wait_for(std::chrono::seconds(1)) == std::future_status::ready)
        return result.get(); // raises: every call after the cancel says there was no answer
    throw EDatabaseError(what + ": " + NoAnswer());
}

// A parameter block: its version byte, then items of a tag, a length byte and the value.
class TParameterBlock {
public:
    explicit TParameterBlock(char version) { FBytes.push_back(version); }
    // An item's length is one byte: a longer value would be cut, and a login with a cut
    // password fails as a wrong one.
    void Text(char tag, const std::string& value, const char* what) {
        if (value.empty())
            return;
        if (value.size() > 255)
            throw EDatabaseError(std::string("cannot connect to Firebird: its ") + what + " is longer than 255 bytes");
        FBytes.push_back(tag);
        FBytes.push_back(static_cast<char>(value.size()));
        FBytes.append(value);
    }
    void Number(char tag, int value) {
        FBytes.push_back(tag);
        FBytes.push_back(4);
        for (int i = 0; i < 4; ++i)
            FBytes.push_back(static_cast<char>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF));
    }
    const char* Data() const { return FBytes.data(); }
    short Size() const { return static_cast<short>(FBytes.size()); }

private:
    std::string FBytes;
};

// An XSQLDA of room for count variables.
class TDescriptorArea {
public:
    explicit TDescriptorArea(int count) { Resize(count); }
    void Resize(int count) {
        FBytes.assign((XSQLDA_LENGTH(count < 1 ? 1 : count) + 7) / 8, 0);
        Area()->version = SQLDA_VERSION1;
        Area()->sqln = static_cast<ISC_SHORT>(count < 1 ? 1 : count);
    }
    XSQLDA* Area() { return reinterpret_cast<XSQLDA*>(FBytes.data()); }
    bool Fits() { return Area()->sqld <= Area()->sqln; }

private:
    // Of 8-byte words, so that the area's pointers stand aligned.
    std::vector<std::uint64_t> FBytes;
};

std::string NameOf(const char* name, int length) {
    return std::string(name, static_cast<std::size_t>(std::clamp(length, 0, 31)));
}

TFbColumnType TypeOf(const XSQLVAR& var) {
    TFbColumnType type;
    type.SqlType = var.sqltype & ~1;
    type.SubType = var.sqlsubtype;
    type.Scale = var.sqlscale;
    type.Length = var.sqllen;
    if (type.SqlType == SQL_TEXT || type.SqlType == SQL_VARYING)
        type.CharacterSet = var.sqlsubtype & 0xFF;
    else if (type.SqlType == SQL_BLOB)
        // A text blob's character set stands in its scale.
        type.CharacterSet = var.sqlscale & 0xFF;
    if (type.SqlType == SQL_BLOB)
        type.Scale = 0;
    return type;
}

bool IsDriveLetterPath(const std::string& text) {
    return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
           (text[2] == '\\' || text[2] == '/');
}

// Whether the name says a server: host:path, host/port:path, or a URL of the client's own.
bool NamesServer(const std::string& database) {
    if (database.starts_with("inet://") || database.starts_with("inet4://") || database.starts_with("inet6://") ||
        database.starts_with("xnet://") || database.starts_with("wnet://"))
        return true;
    if (IsDriveLetterPath(database))
        return false;
    const std::size_t colon = database.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string server = database.substr(0, colon);
    if (server.find('\\') != std::string::npos)
        return false;
    // host/port: the port is a number (or the service's name); a folder of a relative path is not.
    const std::size_t slash = server.find('/');
    if (slash == std::string::npos)
        return true;
    const std::string port = server.substr(slash + 1);
    return slash > 0 && !port.empty() &&
           (port == "gds_db" || std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

TFbTarget FbTargetOf(const TConnectionSettings& settings) {
    if (SameText(settings.Protocol, "Local"))
        return {settings.DatabasePath(), true};
    if (!settings.Host.empty())
        return {settings.Host + (settings.Port.empty() ? "" : "/" + settings.Port) + ":" + settings.Database, false};
    if (NamesServer(settings.Database))
        return {settings.Database, false};
    return {settings.DatabasePath(), true};
}

namespace {

// A read-only transaction that never waits for a lock, rolled back when it ends.
class TTransaction {
public:
    explicit TTransaction(TFbAttachment& attachment) : FAttachment(attachment) {
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_nowait};
        // The client's transaction block: ibase.h gives its layout only in the documentation.
        // The length's word is whole, whether the client reads it as an int or a long.
        struct {
            isc_db_handle* Database;
            long Length;
            const char* Tpb;
        } teb{&attachment.Handle, sizeof tpb, tpb};
        TStatus status{};
        FbLibrary().isc_start_multiple(status, &FHandle, 1, &teb);
        Check(status, "cannot start a read-only transaction", attachment);
    }
    ~TTransaction() {
        if (FHandle == 0 || FAttachment.Stalled)
            return;
        TStatus status{};
        FbLibrary().isc_rollback_transaction(status, &FHandle);
    }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    isc_tr_handle* Handle() { return &FHandle; }

private:
    TFbAttachment& FAttachment;
    isc_tr_handle FHandle = 0;
};

} // namespace

TFbSession::TFbSession(const TConnectionSettings& settings) : FAttachment(std::make_shared<TFbAttachment>()) {
    const TFbLibrary& library = FbLibrary();
    const TFbTarget target = FbTargetOf(settings);
    TParameterBlock dpb(isc_dpb_version1);
    dpb.Text(isc_dpb_user_name, settings.User, "user name");
    dpb.Text(isc_dpb_password, settings.Password, "password");
    dpb.Text(isc_dpb_lc_ctype, settings.CharacterSet, "character set");
    dpb.Number(isc_dpb_sql_dialect, SQL_DIALECT_V6);
    dpb.Number(isc_dpb_connect_timeout, ConnectTimeoutSeconds);
    dpb.Text(isc_dpb_process_name, "brelt-designer", "process name");
    if (target.Attach.size() > 32767)
        throw EDatabaseError("cannot connect to Firebird: its database's name is longer than 32767 bytes");
    TStatus status{};
    const auto start = std::chrono::steady_clock::now();
    library.isc_attach_database(status, static_cast<short>(target.Attach.size()), target.Attach.c_str(),
                                &FAttachment->Handle, dpb.Size(), dpb.Data());
    if (Failed(status)) {
        FAttachment->Handle = 0;
        // The client says only that the other side rejected it when the timeout ended the wait.
        const bool timedOut = std::chrono::steady_clock::now() - start >= std::chrono::seconds(ConnectTimeoutSeconds);
        throw EDatabaseError("cannot connect to Firebird: " +
                             (timedOut ? "no answer within " + std::to_string(ConnectTimeoutSeconds) + " seconds (" +
                                             StatusText(status) + ")"
                                       : StatusText(status)));
    }
}

TFbSession::~TFbSession() {
    if (FAttachment->Handle == 0 || FAttachment->Stalled)
        return;
    try {
        RunBounded<bool>(
            FAttachment,
            [attachment = FAttachment] {
                TStatus status{};
                FbLibrary().isc_detach_database(status, &attachment->Handle);
                return true;
            },
            "cannot detach");
    } catch (const EDatabaseError&) {
        // Given up on: the process's end closes the connection.
    }
}

namespace {

// A statement handle, dropped when it ends.
class TStatementHandle {
public:
    explicit TStatementHandle(TFbAttachment& attachment) : FAttachment(attachment) {
        TStatus status{};
        FbLibrary().isc_dsql_allocate_statement(status, &attachment.Handle, &FHandle);
        Check(status, "cannot describe the query", attachment);
    }
    ~TStatementHandle() {
        if (FHandle == 0 || FAttachment.Stalled)
            return;
        TStatus status{};
        FbLibrary().isc_dsql_free_statement(status, &FHandle, DSQL_drop);
    }
    TStatementHandle(const TStatementHandle&) = delete;
    TStatementHandle& operator=(const TStatementHandle&) = delete;
    isc_stmt_handle* Handle() { return &FHandle; }

private:
    TFbAttachment& FAttachment;
    isc_stmt_handle FHandle = 0;
};

int StatementType(TFbAttachment& attachment, isc_stmt_handle* statement) {
    const char items[] = {isc_info_sql_stmt_type};
    char buffer[16] = {};
    TStatus status{};
    FbLibrary().isc_dsql_sql_info(status, statement, sizeof items, items, sizeof buffer, buffer);
    Check(status, "cannot describe the query", attachment);
    if (buffer[0] != isc_info_sql_stmt_type)
        return 0;
    const int length = static_cast<unsigned char>(buffer[1]) | static_cast<unsigned char>(buffer[2]) << 8;
    int value = 0;
    for (int i = 0; i < length && i < 4; ++i)
        value |= static_cast<unsigned char>(buffer[3 + i]) << (8 * i);
    return value;
}

std::string StatementTypeText(int type) {
    switch (type) {
    case isc_info_sql_stmt_insert:
        return "an INSERT";
    case isc_info_sql_stmt_update:
        return "an UPDATE";
    case isc_info_sql_stmt_delete:
        return "a DELETE";
    case isc_info_sql_stmt_ddl:
        return "a definition";
    case isc_info_sql_stmt_exec_procedure:
        return "an EXECUTE PROCEDURE";
    default:
        return "a statement of kind " + std::to_string(type);
    }
}

// Prepares the statement and describes its result and its parameters.
void PrepareAndDescribe(TFbAttachment& attachment, isc_tr_handle* transaction, isc_stmt_handle* statement,
                        const std::string& text, TDescriptorArea& output, TDescriptorArea& input, bool onlySelect) {
    if (text.find('\0') != std::string::npos)
        throw EDatabaseError("cannot describe the query: its text holds a NUL character");
    if (text.size() > 65535)
        throw EDatabaseError("cannot describe the query: its text is too long");
    TStatus status{};
    FbLibrary().isc_dsql_prepare(status, transaction, statement, static_cast<unsigned short>(text.size()), text.c_str(),
                                 SQL_DIALECT_V6, output.Area());
    // The database's own words for a statement it would not prepare (a column that is not there).
    if (!attachment.Stalled && Failed(status))
        throw EStatementError("cannot describe the query: " + StatusText(status), StatusText(status));
    Check(status, "cannot describe the query", attachment);
    if (onlySelect) {
        const int type = StatementType(attachment, statement);
        // A SELECT ... FOR UPDATE (WITH LOCK) locks its rows only when it runs.
        if (type != isc_info_sql_stmt_select && type != isc_info_sql_stmt_select_for_upd)
            throw EDatabaseError("cannot describe the query: the server reads it as " + StatementTypeText(type) +
                                 ", not a SELECT");
    }
    if (!output.Fits()) {
        output.Resize(output.Area()->sqld);
        FbLibrary().isc_dsql_describe(status, statement, SQLDA_VERSION1, output.Area());
        Check(status, "cannot describe the query", attachment);
    }
    FbLibrary().isc_dsql_describe_bind(status, statement, SQLDA_VERSION1, input.Area());
    Check(status, "cannot describe the query's parameters", attachment);
    if (!input.Fits()) {
        input.Resize(input.Area()->sqld);
        FbLibrary().isc_dsql_describe_bind(status, statement, SQLDA_VERSION1, input.Area());
        Check(status, "cannot describe the query's parameters", attachment);
    }
}

// The rows of a catalog query of the session's own, whose columns are all cast to VARCHAR and
// whose parameters are text: the values are bound, never written into the SQL.
std::vector<std::vector<std::string>> CatalogRows(TFbAttachment& attachment, isc_tr_handle* transaction,
                                                  const std::string& sql, const std::vector<std::string>& values) {
    TStatementHandle statement(attachment);
    TDescriptorArea output(4);
    TDescriptorArea input(static_cast<int>(values.size()));
    PrepareAndDescribe(attachment, transaction, statement.Handle(), sql, output, input, false);
    XSQLDA* in = input.Area();
    for (int i = 0; i < in->sqld && static_cast<std::size_t>(i) < values.size(); ++i) {
        XSQLVAR& var = in->sqlvar[i];
        var.sqltype = SQL_TEXT;
        var.sqllen = static_cast<ISC_SHORT>(std::min<std::size_t>(values[i].size(), 255));
        var.sqldata = const_cast<char*>(values[i].data());
        var.sqlind = nullptr;
    }
    XSQLDA* out = output.Area();
    std::vector<std::vector<char>> buffers(static_cast<std::size_t>(out->sqld));
    std::vector<ISC_SHORT> nulls(static_cast<std::size_t>(out->sqld), 0);
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& var = out->sqlvar[i];
        buffers[i].assign(static_cast<std::size_t>(var.sqllen) + 2, 0);
        var.sqldata = buffers[i].data();
        var.sqlind = &nulls[i];
    }
    TStatus status{};
    FbLibrary().isc_dsql_execute(status, transaction, statement.Handle(), SQLDA_VERSION1, in);
    Check(status, "cannot read the catalog", attachment);
    std::vector<std::vector<std::string>> rows;
    for (;;) {
        const ISC_STATUS fetched = FbLibrary().isc_dsql_fetch(status, statement.Handle(), SQLDA_VERSION1, out);
        if (fetched == 100)
            break;
        Check(status, "cannot read the catalog", attachment);
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < out->sqld; ++i) {
            const XSQLVAR& var = out->sqlvar[i];
            if (nulls[i] < 0 || (var.sqltype & ~1) != SQL_VARYING) {
                row.emplace_back();
                continue;
            }
            unsigned length = 0;
            std::memcpy(&length, var.sqldata, 2);
            row.emplace_back(var.sqldata + 2, std::min<unsigned>(length & 0xFFFF, static_cast<unsigned>(var.sqllen)));
        }
    }
    return rows;
}

std::vector<TFbColumn> ColumnsOf(XSQLDA* area) {
    std::vector<TFbColumn> columns;
    for (int i = 0; i < area->sqld; ++i) {
        const XSQLVAR& var = area->sqlvar[i];
        columns.push_back({NameOf(var.aliasname, var.aliasname_length), TypeOf(var)});
    }
    return columns;
}

// The precision that each numeric column of a table declares, from the catalog.
void AddDeclaredPrecision(TFbAttachment& attachment, isc_tr_handle* transaction, XSQLDA* area,
                          std::vector<TFbColumn>& columns) {
    for (int i = 0; i < area->sqld; ++i) {
        const XSQLVAR& var = area->sqlvar[i];
        if (var.sqlscale >= 0 || (var.sqltype & ~1) == SQL_BLOB || var.relname_length <= 0)
            continue;
        const auto rows =
            CatalogRows(attachment, transaction,
                        "SELECT CAST(f.RDB$FIELD_PRECISION AS VARCHAR(10)) FROM RDB$RELATION_FIELDS rf "
                        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                        "WHERE rf.RDB$RELATION_NAME = ? AND rf.RDB$FIELD_NAME = ?",
                        {NameOf(var.relname, var.relname_length), NameOf(var.sqlname, var.sqlname_length)});
        if (rows.size() == 1 && !rows[0].empty() && !rows[0][0].empty())
            columns[static_cast<std::size_t>(i)].Type.Precision = std::atoi(rows[0][0].c_str());
    }
}

// A name as SQL reads it: "Quoted" as it stands, its doubled quotes single; else in capitals.
std::string SqlName(const std::string& written) {
    const std::string name = Trim(written);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        std::string inner;
        for (std::size_t i = 1; i + 1 < name.size(); ++i) {
            inner += name[i];
            if (name[i] == '"' && name[i + 1] == '"')
                ++i;
        }
        return inner;
    }
    return UpperCase(name);
}

} // namespace

namespace {

TFbStatement DescribeOn(TFbAttachment& attachment, const std::string& statement) {
    TTransaction transaction(attachment);
    TStatementHandle handle(attachment);
    TDescriptorArea output(16);
    TDescriptorArea input(4);
    PrepareAndDescribe(attachment, transaction.Handle(), handle.Handle(), statement, output, input, true);
    TFbStatement described;
    described.Columns = ColumnsOf(output.Area());
    if (described.Columns.empty())
        throw EDatabaseError("cannot describe the query: it gives no columns");
    AddDeclaredPrecision(attachment, transaction.Handle(), output.Area(), described.Columns);
    described.Parameters = ColumnsOf(input.Area());
    return described;
}

bool TableIsThere(TFbAttachment& attachment, const std::string& name) {
    TTransaction transaction(attachment);
    const auto rows =
        CatalogRows(attachment, transaction.Handle(),
                    "SELECT CAST(COUNT(*) AS VARCHAR(10)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?", {name});
    return rows.size() == 1 && !rows[0].empty() && rows[0][0] == "1";
}

} // namespace

TFbStatement TFbSession::DescribeQuery(const std::string& statement) {
    if (FAttachment->Stalled)
        throw EDatabaseError("cannot describe the query: the server gave " + NoAnswer() + " before");
    return RunBounded<TFbStatement>(
        FAttachment, [attachment = FAttachment, statement] { return DescribeOn(*attachment, statement); },
        "cannot describe the query");
}

std::vector<TFbColumn> TFbSession::DescribeTable(const std::string& tableName) {
    const std::string name = SqlName(tableName);
    if (FAttachment->Stalled)
        throw EDatabaseError("cannot read the table '" + tableName + "': the server gave " + NoAnswer() + " before");
    if (name.empty() || name.size() > 63 ||
        !RunBounded<bool>(
            FAttachment, [attachment = FAttachment, name] { return TableIsThere(*attachment, name); },
            "cannot read the table '" + tableName + "'"))
        throw EDatabaseError("table '" + tableName + "' not found");
    // The catalog holds that name: quoted, it reads as that name and nothing else.
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return DescribeQuery("SELECT * FROM " + quoted + "\"").Columns;
}

namespace {

class TFbDescribingSession : public TDescribingSession {
public:
    explicit TFbDescribingSession(const TConnectionSettings& settings)
        : FSession(settings), FLibrary(settings.Library) {}

    TLiveDescription DescribeQuery(const std::string& statement) override {
        const TPositionalStatement positional = PositionalParameters(statement, TParameterMarks::Question);
        const TFbStatement described = FSession.DescribeQuery(positional.Text);
        TLiveDescription description;
        description.Columns = Mapped(described.Columns);
        description.Parameters = Mapped(described.Parameters);
        for (std::size_t i = 0; i < description.Parameters.size(); ++i)
            description.Parameters[i].Name = i < positional.Parameters.size() ? positional.Parameters[i] : "";
        return description;
    }

    std::vector<TLiveColumn> DescribeTable(const std::string& tableName) override {
        return Mapped(FSession.DescribeTable(tableName));
    }

private:
    std::vector<TLiveColumn> Mapped(const std::vector<TFbColumn>& columns) const {
        std::vector<TLiveColumn> result;
        for (const TFbColumn& column : columns) {
            const TDeclaredFieldType type = FieldTypeFromFbType(column.Type, FLibrary);
            result.push_back({column.Name, type.DataType, type.Size, type.Precision});
        }
        return result;
    }

    TFbSession FSession;
    TLiveLibrary FLibrary;
};

} // namespace

std::unique_ptr<TDescribingSession> OpenFbDescribingSession(const TConnectionSettings& settings) {
    return std::make_unique<TFbDescribingSession>(settings);
}
