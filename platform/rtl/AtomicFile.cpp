#include "platform/rtl/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw EInOutError("cannot save '" + path + "': " + std::strerror(error), path, error);
}

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TTemporaryFile {
public:
    ~TTemporaryFile() {
        if (Fd >= 0)
            close(Fd);
        if (!Name.empty())
            unlink(Name.c_str());
    }
    // Closes now, for the error a close can report.
    int Close() {
        const int rc = close(Fd);
        Fd = -1;
        return rc;
    }
    void Keep() { Name.clear(); }

    int Fd = -1;
    std::string Name;
};

// The file a symbolic link ends at, so that the link stays a link.
std::string ResolveLinks(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return path; // a dangling link: the rename replaces the link itself
    std::string target = resolved;
    std::free(resolved);
    return target;
}

std::string RandomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix.push_back(letters[pick(engine)]);
    return suffix;
}

void WriteAll(int fd, const std::string& text, const std::string& path) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left < SSIZE_MAX ? left : SSIZE_MAX);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace

void SaveTextFileAtomically(const std::string& path, const std::string& text) {
    if (path.empty())
        Fail(path, ENOENT);
    const std::string target = ResolveLinks(path);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT)
        Fail(path, errno);
    if (exists && S_ISDIR(old.st_mode))
        Fail(path, EISDIR);
    if (exists && !S_ISREG(old.st_mode))
        Fail(path, EINVAL);

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    TTemporaryFile temp;
    // Owner-only until the old permissions are set, so that the text is never readable by more
    // than the old file allowed; a new file gets what the umask leaves of 0666.
    const mode_t createMode = exists ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; temp.Fd < 0; ++attempt) {
        const std::string name = folder + "/." + base + "." + RandomSuffix() + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd >= 0) {
            temp.Fd = fd;
            temp.Name = name;
        } else if (errno != EEXIST || attempt >= 100) {
            Fail(path, errno);
        }
    }
    WriteAll(temp.Fd, text, path);
    if (exists && fchmod(temp.Fd, old.st_mode & 07777) != 0)
        Fail(path, errno);
    if (fsync(temp.Fd) != 0)
        Fail(path, errno);
    if (temp.Close() != 0)
        Fail(path, errno);
    if (rename(temp.Name.c_str(), target.c_str()) != 0)
        Fail(path, errno);
    temp.Keep();
    // The rename itself reaches the disk with the folder; the file is in place whether or not
    // this succeeds, so a failure here is no failure of the save.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
