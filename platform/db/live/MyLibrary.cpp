#include "platform/db/live/MyLibrary.h"

#include "platform/db/live/ClientLibrary.h"

#include <memory>

namespace {

const TMyLibrary* Load() {
    // libmariadb's ABI name (Debian's libmariadb3), the same since Connector/C 3.0.
    TClientLibrary library("libmariadb.so.3", "MySQL");
    auto functions = std::make_unique<TMyLibrary>();
#define BRELT_LIBMARIADB_RESOLVE(name) library.Resolve(functions->name, #name);
    BRELT_LIBMARIADB_FUNCTIONS(BRELT_LIBMARIADB_RESOLVE)
#undef BRELT_LIBMARIADB_RESOLVE
    library.Keep();
    return functions.release();
}

} // namespace

const TMyLibrary& MyLibrary() {
    // Made once, by the first caller; a load that raises leaves it to the next call to try again.
    static const TMyLibrary& library = *Load();
    return library;
}
