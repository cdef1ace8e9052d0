#include "platform/db/live/PgLibrary.h"

#include "platform/db/DatabaseError.h"

#include <dlfcn.h>

#include <string>

namespace {

// libpq's ABI name, the same since PostgreSQL 8.
constexpr const char* LibraryName = "libpq.so.5";

const TPgLibrary* Load() {
    // Never closed once whole: sessions may come and go until the process ends.
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw EDatabaseError(std::string("cannot load ") + LibraryName + " for PostgreSQL (" +
                             (reason != nullptr ? reason : "no reason given") + ")");
    }
    auto* library = new TPgLibrary();
#define BRELT_LIBPQ_RESOLVE(name)                                                                                      \
    library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                         \
    if (library->name == nullptr) {                                                                                    \
        delete library;                                                                                                \
        dlclose(handle);                                                                                               \
        throw EDatabaseError(std::string(LibraryName) + " has no " #name);                                             \
    }
    BRELT_LIBPQ_FUNCTIONS(BRELT_LIBPQ_RESOLVE)
#undef BRELT_LIBPQ_RESOLVE
    return library;
}

} // namespace

const TPgLibrary& PgLibrary() {
    // Made once, by the first caller; a load that raises leaves it to the next call to try again.
    static const TPgLibrary& library = *Load();
    return library;
}
