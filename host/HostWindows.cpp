/*
 * Maps the window library from the running program's folder on the first call and returns the
 * object its entry function gives; later calls reuse the kept pointer.
 */
#include "host/HostWindows.h"

#include "platform/rtl/Exception.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

IHostWindows& LoadHostWindows(const char* argv0) {
    static IHostWindows* loaded = nullptr;
    if (loaded != nullptr)
        return *loaded;
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv0);
    const std::string file = (self.parent_path() / HostWindowsLibraryName).string();
    // Never closed: the toolkit it maps does not go down and come back within a process.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Reading dlerror clears its message, so it is called once and the result kept.
        const char* reason = dlerror();
        throw Exception(file + ": the windows cannot be loaded (" + (reason != nullptr ? reason : "no reason given") +
                        ")");
    }
    auto entry = reinterpret_cast<THostWindowsEntry>(dlsym(handle, HostWindowsEntryName));
    if (entry == nullptr || entry() == nullptr)
        throw Exception(file + ": the library has no " + HostWindowsEntryName);
    // Set only once the checks above have passed, so after an exception the next call tries again.
    loaded = entry();
    return *loaded;
}
