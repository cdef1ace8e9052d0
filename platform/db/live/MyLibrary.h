#pragma once
// libmariadb, MariaDB's client library, loaded when the first MySQL or MariaDB session starts,
// as libpq is (PgLibrary.h): only --connect reaches a server, and the library is never linked.
// The functions are those of mysql.h under their own names: MyLibrary().mysql_init(nullptr).
#include <mysql.h>

#define BRELT_LIBMARIADB_FUNCTIONS(X)                                                                                  \
    X(mariadb_get_charset_by_nr)                                                                                       \
    X(mysql_close)                                                                                                     \
    X(mysql_errno)                                                                                                     \
    X(mysql_error)                                                                                                     \
    X(mysql_fetch_field_direct)                                                                                        \
    X(mysql_fetch_row)                                                                                                 \
    X(mysql_free_result)                                                                                               \
    X(mysql_get_character_set_info)                                                                                    \
    X(mysql_get_server_info)                                                                                           \
    X(mysql_init)                                                                                                      \
    X(mysql_num_fields)                                                                                                \
    X(mysql_options)                                                                                                   \
    X(mysql_real_connect)                                                                                              \
    X(mysql_real_query)                                                                                                \
    X(mysql_stmt_close)                                                                                                \
    X(mysql_stmt_errno)                                                                                                \
    X(mysql_stmt_error)                                                                                                \
    X(mysql_stmt_field_count)                                                                                          \
    X(mysql_stmt_init)                                                                                                 \
    X(mysql_stmt_prepare)                                                                                              \
    X(mysql_stmt_result_metadata)                                                                                      \
    X(mysql_store_result)

struct TMyLibrary {
#define BRELT_LIBMARIADB_POINTER(name) decltype(&::name) name = nullptr;
    BRELT_LIBMARIADB_FUNCTIONS(BRELT_LIBMARIADB_POINTER)
#undef BRELT_LIBMARIADB_POINTER
};

// The library, loaded the first time; raises EDatabaseError naming libmariadb and the loader's
// reason when it cannot be loaded or lacks a function.
const TMyLibrary& MyLibrary();
