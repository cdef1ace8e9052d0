#include "platform/db/live/FbLibrary.h"

#include "platform/db/DatabaseError.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The client's ABI name since Firebird 2.5.
constexpr const char* LibraryName = "libfbclient.so.2";

constexpr unsigned ShutdownTimeoutMs = 2000;

// Where the installed client keeps its plugins and messages, when FIREBIRD does not say.
constexpr const char* InstalledRoots[] = {"/usr/lib/x86_64-linux-gnu/firebird/3.0",
                                          "/usr/lib/aarch64-linux-gnu/firebird/3.0", "/usr/lib/firebird/3.0",
                                          "/usr/lib64/firebird", "/opt/firebird"};

std::string InstalledRoot() {
    if (const char* given = std::getenv("FIREBIRD"); given != nullptr && *given != '\0')
        return given;
    std::error_code error;
    for (const char* root : InstalledRoots)
        if (fs::is_directory(fs::path(root) / "plugins", error))
            return root;
    return {};
}

// The private root: the installed client's plugins, character sets and messages, and a
// configuration of its own whose lock files, temporary files and log stay in the folder.
std::string MakePrivateRoot() {
    std::string pattern = (fs::temp_directory_path() / "brelt-fbclient.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw EDatabaseError("cannot make a private folder for the Firebird client in " +
                             fs::temp_directory_path().string());
    const fs::path folder(pattern);
    const std::string installed = InstalledRoot();
    std::error_code error;
    if (!installed.empty()) {
        for (const char* part : {"plugins", "firebird.msg", "plugins.conf"})
            if (fs::exists(fs::path(installed) / part, error))
                fs::create_symlink(fs::path(installed) / part, folder / part, error);
        // The engine loads its character sets only from a real file of the root's intl folder.
        fs::create_directory(folder / "intl", error);
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(installed) / "intl", error)) {
            const fs::path to = folder / "intl" / entry.path().filename();
            fs::create_hard_link(fs::canonical(entry.path(), error), to, error);
            if (error)
                fs::copy_file(entry.path(), to, error);
        }
    }
    fs::create_directory(folder / "lock", error);
    fs::create_directory(folder / "tmp", error);
    std::ofstream conf(folder / "firebird.conf");
    // A file named without a server is opened by the embedded engine; a server by the network.
    // No database but the one named is reached: no alias file applies.
    conf << "Providers = Remote, Engine12\n"
            "DatabaseAccess = Full\n"
            "RemoteFileOpenAbility = false\n"
            "ServerMode = Super\n";
    std::ofstream(folder / "databases.conf") << "";
    setenv("FIREBIRD", folder.c_str(), 1);
    setenv("FIREBIRD_LOCK", (folder / "lock").c_str(), 1);
    setenv("FIREBIRD_TMP", (folder / "tmp").c_str(), 1);
    return folder.string();
}

// Removes the private folder when the process ends; made before the client is loaded, it is
// destroyed after the client's own exit handlers have run.
struct TPrivateRoot {
    std::string Folder;

    ~TPrivateRoot() {
        std::error_code error;
        if (!Folder.empty())
            fs::remove_all(Folder, error);
    }
};

TPrivateRoot& PrivateRoot() {
    static TPrivateRoot root;
    return root;
}

const TFbLibrary* Load() {
    TPrivateRoot& root = PrivateRoot();
    if (root.Folder.empty())
        root.Folder = MakePrivateRoot();
    // Never closed once whole: sessions may come and go until the process ends.
    void* handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw EDatabaseError(std::string("cannot load ") + LibraryName + " for Firebird (" +
                             (reason != nullptr ? reason : "no reason given") + ")");
    }
    auto* library = new TFbLibrary();
#define BRELT_FBCLIENT_RESOLVE(name)                                                                                   \
    library->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                         \
    if (library->name == nullptr) {                                                                                    \
        delete library;                                                                                                \
        dlclose(handle);                                                                                               \
        throw EDatabaseError(std::string(LibraryName) + " has no " #name);                                             \
    }
    BRELT_FBCLIENT_FUNCTIONS(BRELT_FBCLIENT_RESOLVE)
#undef BRELT_FBCLIENT_RESOLVE
    library->Folder = root.Folder;
    // The client's threads end before the process's last exit handlers (a leak check among
    // them) look at its threads: this handler, made after the client's own, runs before them.
    // An attachment given up on as not answering is waited for no longer than its timeout.
    static decltype(&::fb_shutdown) shutdown = library->fb_shutdown;
    std::atexit([] { shutdown(ShutdownTimeoutMs, fb_shutrsn_app_stopped); });
    return library;
}

} // namespace

const TFbLibrary& FbLibrary() {
    // Made once, by the first caller; a load that raises leaves it to the next call to try again.
    static const TFbLibrary& library = *Load();
    return library;
}
