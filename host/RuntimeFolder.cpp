#include "host/RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What the toolkit asks of a runtime folder: a folder of this user that no one else may enter.
bool Usable(const char* path) {
    if (path == nullptr || *path == '\0')
        return false;
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 0777) == 0700;
}

} // namespace

TPrivateRuntimeFolder::TPrivateRuntimeFolder() {
    if (Usable(std::getenv("XDG_RUNTIME_DIR")))
        return;
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brelt-runtime-XXXXXX").string();
    if (error)
        pattern = "/tmp/brelt-runtime-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700; without one the toolkit does as it always does.
    if (::mkdtemp(name.data()) == nullptr)
        return;
    FPath = name.data();
    ::setenv("XDG_RUNTIME_DIR", FPath.c_str(), 1);
}

TPrivateRuntimeFolder::~TPrivateRuntimeFolder() {
    if (FPath.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}
