#pragma once
// Gives the datasets of an opened module the fields their database would give them when a
// designer opens them: a dataset with neither persistent fields nor stored field definitions
// whose query or table can be followed to an SQLite or PostgreSQL database gets the field
// definitions of its result (LiveDataSet.h), nothing run and nothing written. PostgreSQL is
// reached only with --connect.
//
// The report says, for every dataset, where its fields came from and, when the database gave
// none, why; for every connection component the host understands, the database it names, its
// password shown as ***, and why its session failed. The datasets of one connection share one
// session (options.Sessions), so that a login is tried once in a run.
#include "host/document/ModuleDocument.h"
#include "platform/db/live/LiveDataSet.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TDataSet;

enum class TFieldOrigin { PersistentFields, StoredDefinitions, Database, None };

struct TDataSetOrigin {
    const TDataSet* DataSet = nullptr;
    TFieldOrigin Origin = TFieldOrigin::None;
    std::string Source; // the database, when one was named
    std::string Reason; // for None: why the database gave no fields
};

struct TConnectionOrigin {
    const TComponent* Connection = nullptr;
    std::string Text; // "SQLite 'shop.db'", or why the host cannot follow it
    // Why its session did not open (a login refused, a server not running), tried once in the
    // run; its datasets name the connection rather than say it again. Empty when it opened or
    // no dataset asked for it.
    std::string Failure;
};

struct TLiveFieldsReport {
    std::vector<TDataSetOrigin> DataSets;
    std::vector<TConnectionOrigin> Connections;

    const TDataSetOrigin* Find(const TComponent* dataSet) const;
    const TConnectionOrigin* FindConnection(const TComponent* connection) const;

    // Where each entry of DataSets and Connections stands, so that inspect, which asks for each
    // of a module's thousands of components, searches no list; Find walks the lists when they
    // have entries these do not know.
    // Sorted by component.
    std::vector<std::pair<const TComponent*, std::size_t>> DataSetIndex;
    std::vector<std::pair<const TComponent*, std::size_t>> ConnectionIndex;
};

TLiveFieldsReport GiveLiveFields(TModuleDocument& document, const TLiveOptions& options);

// The same for the host's options, for the document and each module opened beside it (whose
// report is not kept), all with one set of sessions: the connections file is read once, first,
// and a bad one raises an Exception naming its line.
TLiveFieldsReport GiveLiveFields(TModuleDocument& document, bool connect, const std::string& connectionsFile);

// "persistent fields", "stored definitions", "the database", "none".
const char* FieldOriginName(TFieldOrigin origin);
