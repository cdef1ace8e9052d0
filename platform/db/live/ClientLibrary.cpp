/*
 * Opens a shared library with dlopen and looks its functions up by name, turning each loader
 * failure into an EDatabaseError.
 */
#include "platform/db/live/ClientLibrary.h"

#include "platform/db/DatabaseError.h"

#include <dlfcn.h>

TClientLibrary::TClientLibrary(const char* fileName, const std::string& database) : FFileName(fileName) {
    // RTLD_NOW binds the library's undefined functions here, so an unmet dependency fails at once
    // and not in a later call.
    FHandle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (FHandle == nullptr) {
        const char* reason = dlerror();
        throw EDatabaseError("cannot load " + FFileName + " for " + database + " (" +
                             (reason != nullptr ? reason : "no reason given") + ")");
    }
}

TClientLibrary::~TClientLibrary() {
    if (FHandle != nullptr)
        dlclose(FHandle);
}

void* TClientLibrary::Symbol(const char* name) const {
    void* symbol = dlsym(FHandle, name);
    if (symbol == nullptr)
        throw EDatabaseError(FFileName + " has no " + name);
    return symbol;
}
