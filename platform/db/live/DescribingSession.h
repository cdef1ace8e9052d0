#pragma once
// A session with one database that describes what a dataset would get from it and runs
// nothing: the shape that the session of each database takes (SQLite, PostgreSQL, Firebird,
// ...), and the sessions of one run, one for each connection.
//
// A session is opened once per run for each connection (TLiveSessions): the datasets of one
// connection component share it, and an open that fails (a wrong password, a server that is not
// running, a missing file) is tried once and its failure given again to every dataset after the
// first, so that one run never tries a login twice.
//
// Every failure raises EDatabaseError with one line that never holds the password.
#include "platform/db/FieldType.h"
#include "platform/db/live/LiveConnection.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A column of a result, or a parameter of a statement: as a field definition gets it. Size is
// a string's length in characters, a decimal's digits after the point; Precision a decimal's
// digits in all (0 where the type has none or the database does not say).
struct TLiveColumn {
    std::string Name;
    TFieldType DataType = TFieldType::ftUnknown;
    int Size = 0;
    int Precision = 0;

    friend bool operator==(const TLiveColumn&, const TLiveColumn&) = default;
};

struct TLiveDescription {
    std::vector<TLiveColumn> Columns;
    // The statement's parameters, named as the module names them (:ID is ID), in the order the
    // database numbers them; empty where the database does not describe them.
    std::vector<TLiveColumn> Parameters;
};

class TDescribingSession {
public:
    virtual ~TDescribingSession() = default;

    // One SELECT, its text as the module writes it, named parameters (:ID) and all: the session
    // gives them to its database as that database writes positional ones. Prepared and
    // described, never executed.
    virtual TLiveDescription DescribeQuery(const std::string& statement) = 0;
    // The columns of a table or view, its name passed as a value, never as SQL text.
    virtual std::vector<TLiveColumn> DescribeTable(const std::string& tableName) = 0;
};

// Whether a session of the settings' driver is made only when the run allows connections
// (--connect): every database but an SQLite file.
bool OpenedOnlyWithConnect(const TConnectionSettings& settings);

// A session of the settings' driver, opened now; raises EDatabaseError when it cannot be.
std::unique_ptr<TDescribingSession> OpenDescribingSession(const TConnectionSettings& settings);

// The sessions of one run, by connection: the same settings (driver, database, server, user,
// password and the rest) are the same connection.
class TLiveSessions {
public:
    using TOpener = std::function<std::unique_ptr<TDescribingSession>(const TConnectionSettings&)>;

    // Opener: how a session is opened; tests give one that counts.
    explicit TLiveSessions(TOpener opener = OpenDescribingSession);
    ~TLiveSessions();
    TLiveSessions(const TLiveSessions&) = delete;
    TLiveSessions& operator=(const TLiveSessions&) = delete;

    // The session of that connection, opened the first time it is asked for. When that open
    // failed, its EDatabaseError is raised again, with the same message, without a new try.
    TDescribingSession& Session(const TConnectionSettings& settings);
    // The message of that connection's failed open; null when it opened or was never tried.
    const std::string* Failure(const TConnectionSettings& settings) const;

private:
    struct TEntry {
        std::unique_ptr<TDescribingSession> Session;
        std::string Failure;
    };
    TOpener FOpener;
    std::map<TConnectionSettings, TEntry> FEntries;
};
