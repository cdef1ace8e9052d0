#pragma once
// The field definitions of a dataset component's result, from the database behind its
// connection, as a designer gets them when it opens a query at design time, but without
// running it: a query's statement (SQL.Strings, or an IBX dataset's SelectSQL.Strings) is
// prepared and described, a table's columns
// (TableName) are read, and nothing is written.
//
// The dataset names its connection component (Connection = FDConnection1, Database =
// SQLite3Connection1) or, by ConnectionName, a connection component of that ConnectionName or
// a definition of the connections file. Only one SELECT (or WITH ... SELECT) is described. An
// SQLite database is read as TSQLiteTable reads one, its types mapped the same way; every other
// database is reached only when Connect is set, named parameters (:ID) given as positional ones.
// The session comes from the options' sessions, one per connection for the run.
//
// When the fields cannot be had, Columns is empty and Reason says why in one line; Source says
// which database they came from (or would have), the password shown as ***.
#include "platform/db/FieldType.h"
#include "platform/db/live/ConnectionDefs.h"
#include "platform/db/live/DescribingSession.h"
#include "platform/db/live/PathMap.h"
#include "platform/forms/FormTree.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TLiveOptions {
    bool Connect = false;                         // every database but SQLite only with it
    const TConnectionDefs* Definitions = nullptr; // the --connections file, when given
    // The run's sessions, which the datasets of one connection share; without them each call
    // opens its own.
    TLiveSessions* Sessions = nullptr;
    // --path-map's, for database files named as another machine names them (PathMap.h).
    const std::vector<TPathMap>* PathMaps = nullptr;
};

// A component of the module as it is written: its class and its property values.
struct TWrittenComponent {
    std::string ClassName;
    const TFormRange<TFormProperty>* Properties = nullptr;
    // Of a component of another module: the folder its relative paths start from. Empty: the
    // dataset's own module's.
    std::string Folder;
};

// Finds the component that a dataset's reference names (Connection = FDConnection1); for
// ConnectionName, the connection component whose ConnectionName is that text.
struct TConnectionFinder {
    std::function<std::optional<TWrittenComponent>(const std::string& name)> ByName;
    std::function<std::optional<TWrittenComponent>(const std::string& connectionName)> ByConnectionName;
};

// Looks components up in a module's tree, nested ones included, names compared without case.
TConnectionFinder ConnectionFinderOf(const TFormObject& root);

struct TLiveFields {
    std::vector<TLiveColumn> Columns;
    std::vector<TLiveColumn> Parameters; // the statement's, where its database describes them
    std::string Source;                  // "SQLite 'shop.db'", empty when no connection was resolved
    std::string Reason;                  // empty when Columns came from the database
    // Set when Reason is the failure of the connection's session (a login refused, a server not
    // running, a file not found), which the run tried once for all of its datasets: the
    // connection as the dataset names it (FDConnection1, DmMain.FDConnection1), or the
    // definition's name for a connection that only a definition gives.
    std::string FailedConnection;
};

// Whether the dataset asks a database at all: it has a statement or a table name.
bool HasLiveRequest(const TFormRange<TFormProperty>& dataSet);

// Whether a dataset's property of that name names its connection (Connection, Database,
// SQLConnection, ConnectionName): a dataset without one has no database to describe its result.
bool IsConnectionProperty(std::string_view name);

TLiveFields DescribeLiveDataSet(const TFormRange<TFormProperty>& dataSet, const TConnectionFinder& finder,
                                const std::string& moduleFolder, const TLiveOptions& options);
