#pragma once
// libpq, loaded when the first PostgreSQL session starts. Only --connect reaches a PostgreSQL
// server, and a program that links libpq maps it at every start with the TLS, Kerberos and LDAP
// libraries it brings, which took more than half of the start of every command. The functions
// are those of libpq-fe.h under their own names: PgLibrary().PQexec(connection, text).
#include <libpq-fe.h>

#define BRELT_LIBPQ_FUNCTIONS(X)                                                                                       \
    X(PQclear)                                                                                                         \
    X(PQconnectdbParams)                                                                                               \
    X(PQdescribePrepared)                                                                                              \
    X(PQerrorMessage)                                                                                                  \
    X(PQexec)                                                                                                          \
    X(PQexecParams)                                                                                                    \
    X(PQfinish)                                                                                                        \
    X(PQfmod)                                                                                                          \
    X(PQfname)                                                                                                         \
    X(PQftype)                                                                                                         \
    X(PQgetvalue)                                                                                                      \
    X(PQnfields)                                                                                                       \
    X(PQnparams)                                                                                                       \
    X(PQntuples)                                                                                                       \
    X(PQparamtype)                                                                                                     \
    X(PQprepare)                                                                                                       \
    X(PQresultErrorField)                                                                                              \
    X(PQresultStatus)                                                                                                  \
    X(PQsetNoticeProcessor)                                                                                            \
    X(PQstatus)

struct TPgLibrary {
#define BRELT_LIBPQ_POINTER(name) decltype(&::name) name = nullptr;
    BRELT_LIBPQ_FUNCTIONS(BRELT_LIBPQ_POINTER)
#undef BRELT_LIBPQ_POINTER
};

// The library, loaded the first time; raises EDatabaseError naming libpq and the loader's
// reason when it cannot be loaded or lacks a function.
const TPgLibrary& PgLibrary();
