#pragma once
// libfbclient, Firebird's client library, loaded when the first Firebird session starts: only
// --connect reaches a Firebird database, and most runs never do. The functions are those of
// ibase.h under their own names: FbLibrary().isc_detach_database(status, &database).
//
// Before the library is loaded, the process is given a configuration of its own in a private
// temporary folder (FIREBIRD, FIREBIRD_LOCK, FIREBIRD_TMP): a database file named without a
// server is opened by the embedded engine, whose lock files and log go there rather than to a
// folder shared with other programs, and the folder is removed when the process ends. The
// plugins, messages and character sets are those of the installed client (the folder FIREBIRD
// names, when it was set, else the client's own).
#include <ibase.h>

#include <string>

#define BRELT_FBCLIENT_FUNCTIONS(X)                                                                                    \
    X(fb_cancel_operation)                                                                                             \
    X(fb_interpret)                                                                                                    \
    X(fb_shutdown)                                                                                                     \
    X(isc_attach_database)                                                                                             \
    X(isc_detach_database)                                                                                             \
    X(isc_dsql_describe)                                                                                               \
    X(isc_dsql_allocate_statement)                                                                                     \
    X(isc_dsql_describe_bind)                                                                                          \
    X(isc_dsql_execute)                                                                                                \
    X(isc_dsql_fetch)                                                                                                  \
    X(isc_dsql_free_statement)                                                                                         \
    X(isc_dsql_prepare)                                                                                                \
    X(isc_dsql_sql_info)                                                                                               \
    X(isc_rollback_transaction)                                                                                        \
    X(isc_start_multiple)

struct TFbLibrary {
#define BRELT_FBCLIENT_POINTER(name) decltype(&::name) name = nullptr;
    BRELT_FBCLIENT_FUNCTIONS(BRELT_FBCLIENT_POINTER)
#undef BRELT_FBCLIENT_POINTER
    // The private folder of the configuration, lock files and log.
    std::string Folder;
};

// The library, loaded the first time; raises EDatabaseError naming libfbclient and the
// loader's reason when it cannot be loaded or lacks a function, or when the private folder
// cannot be made.
const TFbLibrary& FbLibrary();
