#include "platform/db/live/PgLibrary.h"

#include "platform/db/live/ClientLibrary.h"

#include <memory>

namespace {

const TPgLibrary* Load() {
    // libpq's ABI name, the same since PostgreSQL 8.
    TClientLibrary library("libpq.so.5", "PostgreSQL");
    auto functions = std::make_unique<TPgLibrary>();
#define BRELT_LIBPQ_RESOLVE(name) library.Resolve(functions->name, #name);
    BRELT_LIBPQ_FUNCTIONS(BRELT_LIBPQ_RESOLVE)
#undef BRELT_LIBPQ_RESOLVE
    library.Keep();
    return functions.release();
}

} // namespace

const TPgLibrary& PgLibrary() {
    // Made once, by the first caller; a load that raises leaves it to the next call to try again.
    static const TPgLibrary& library = *Load();
    return library;
}
