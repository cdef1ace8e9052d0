#pragma once
// Where a dataset's fields come from, as a designer finds them when it opens a module: its
// persistent fields, else its stored field definitions, else the field definitions of the
// result that its database describes for its query or table (LiveDataSet.h), nothing run and
// nothing written. Each says where they came from or, when there are none, why in one line.
// Persistent fields whose database can be described keep its result, to be compared with it
// (FieldComparison.h) as the environment compares them when it opens the dataset.
//
// This works on the platform's datasets and on the components as their module writes them
// (TFormObject); it knows no module document, which calls it the first time a dataset's fields
// are asked for.
#include "host/live/FieldComparison.h"
#include "host/live/LiveRun.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/forms/FormTree.h"

#include <optional>
#include <string>
#include <vector>

class TComponent;
class TDataSet;

enum class TFieldOrigin { PersistentFields, StoredDefinitions, Database, None };

struct TDataSetFields {
    TFieldOrigin Origin = TFieldOrigin::None;
    std::string Source; // the database, when one was named ("SQLite 'shop.db'"), password as ***
    // For None: why there are none, in one line (the query does not prepare: no such column:
    // etag). For PersistentFields: why they were not compared, when the dataset names a
    // database that could not describe its result; empty when they were.
    std::string Reason;
    // When Reason is the failure of the session of the dataset's connection, which the run
    // tried once for every dataset of it: the connection as the dataset names it.
    std::string FailedConnection;
    // Persistent fields: the result their database described, to be compared with them
    // (ComparePersistentFields) whenever asked, as they may be edited meanwhile.
    bool Compared = false;
    std::vector<TLiveColumn> Result;
};

struct TConnectionOrigin {
    const TComponent* Connection = nullptr;
    std::string Text; // "SQLite 'shop.db'", or why the host cannot follow it
    // Why its session did not open (a login refused, a server not running), tried once in the
    // run; empty when it opened or no dataset asked for it.
    std::string Failure;
    std::optional<TConnectionSettings> Settings; // when it could be followed
};

// Whether GiveDataSetFields needs the dataset as its module writes it: one with no structure,
// whose database may give it one, or one with persistent fields whose class the host does not
// know (a query, whose database may describe the result they are compared with). Reads the
// dataset's lists as they stand, without asking a source of field definitions.
bool NeedsWrittenDataSet(const TDataSet& dataSet);

// Whether the dataset's persistent fields may be compared with a result its database
// describes: those of a dataset whose class the host does not know (a query), or of an SQLite
// table that read its database. Most datasets with persistent fields (a client dataset's) are
// not.
bool MayCompareWithDatabase(const TDataSet& dataSet);

// Gives the dataset the definitions of its database's result when it has neither persistent
// fields nor stored definitions. written: the dataset as its module writes it, null when the
// module does not (then only what the dataset holds counts); folder: where the module's
// relative paths start. A database's failure is a Reason; what raises is bad input the run
// cannot go on with (a connections file that cannot be read).
TDataSetFields GiveDataSetFields(TDataSet& dataSet, const TFormObject* written, const TConnectionFinder& finder,
                                 const std::string& folder, const TLiveRun& run);

// The database that a connection component names, as written in its module.
TConnectionOrigin FollowConnection(const TComponent& connection, const TFormObject& written, const std::string& folder,
                                   const TLiveRun& run);
// Takes in why the connection's session failed, once its datasets have asked for it.
void TakeConnectionFailure(TConnectionOrigin& origin, const TLiveRun& run);

// "persistent fields", "stored definitions", "the database", "none".
const char* FieldOriginName(TFieldOrigin origin);
