#include "platform/rtl/AtomicFile.h"

#include "platform/rtl/FileAttributes.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw EInOutError("cannot save '" + path + "': " + std::strerror(error), path, error);
}

[[noreturn]] void Refuse(const std::string& path, const std::string& cause, int error) {
    throw EInOutError("cannot save '" + path + "': " + cause, path, error);
}

constexpr std::size_t RandomLetters = 8;
// What tells a temporary file of a save from a file a person named: a leftover is removed by
// the next save, and a name such as ".Storage.dfm.mynotes1.tmp" is nobody's leftover.
constexpr std::string_view TemporaryMarker = "brelt-";
// "." before the name, and "." + the marker + the random letters + ".tmp" after it.
constexpr std::size_t TemporaryNameExtra = 1 + 1 + TemporaryMarker.size() + RandomLetters + 4;
// A temporary file nobody wrote to for this long belongs to no save that is still running.
constexpr std::time_t LeftoverAgeSeconds = 60 * 60;
// How long a save waits for another save of the same file to finish.
constexpr auto LockPatience = std::chrono::seconds(10);

const int GuardedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The temporary file the signal handler removes. Only async-signal-safe things happen in the
// handler: it reads these, calls unlink, puts the old action back and raises the signal again.
char GTemporaryName[PATH_MAX + 1];
volatile std::sig_atomic_t GTemporaryActive = 0;
struct sigaction GOldActions[NSIG];
std::mutex GSaveMutex; // one guarded save at a time in a process: the state above is shared

extern "C" void RemoveTemporaryAndRaise(int signal) {
    if (GTemporaryActive)
        unlink(GTemporaryName);
    GTemporaryActive = 0;
    sigaction(signal, &GOldActions[signal], nullptr);
    raise(signal);
}

// Installs the handler for the signals that end a program on request, except those the process
// ignores (a program started with nohup keeps ignoring SIGHUP), and puts the old actions back.
class TSignalGuard {
public:
    TSignalGuard() {
        for (int signal : GuardedSignals) {
            struct sigaction old {};
            sigaction(signal, nullptr, &old);
            if (old.sa_handler == SIG_IGN)
                continue;
            GOldActions[signal] = old;
            struct sigaction action {};
            action.sa_handler = RemoveTemporaryAndRaise;
            sigemptyset(&action.sa_mask);
            // Not deferred, so that the signal raised again in the handler acts at once.
            action.sa_flags = SA_NODEFER;
            if (sigaction(signal, &action, nullptr) == 0)
                FInstalled[signal] = true;
        }
    }
    ~TSignalGuard() {
        GTemporaryActive = 0;
        for (int signal : GuardedSignals)
            if (FInstalled[signal])
                sigaction(signal, &GOldActions[signal], nullptr);
    }
    TSignalGuard(const TSignalGuard&) = delete;
    TSignalGuard& operator=(const TSignalGuard&) = delete;

private:
    bool FInstalled[NSIG] = {};
};

// Holds the guarded signals back while it lives, so that a rename and the note that the
// temporary file is gone happen together.
class TSignalsHeld {
public:
    TSignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : GuardedSignals)
            sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &FOld);
    }
    ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &FOld, nullptr); }

private:
    sigset_t FOld{};
};

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TTemporaryFile {
public:
    ~TTemporaryFile() {
        GTemporaryActive = 0;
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
    void Keep() {
        GTemporaryActive = 0;
        Name.clear();
    }

    int Fd = -1;
    std::string Name;
};

class TDescriptor {
public:
    ~TDescriptor() {
        if (Fd >= 0)
            close(Fd); // releases the lock too
    }
    int Fd = -1;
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
    for (std::size_t i = 0; i < RandomLetters; ++i)
        suffix.push_back(letters[pick(engine)]);
    return suffix;
}

// The part of the file's name that its temporary files carry: the whole name when it leaves
// room for the rest within the folder's limit, else its start, cut where a UTF-8 character
// begins.
std::string TemporaryStem(const std::string& folder, const std::string& base) {
    long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const std::size_t room =
        static_cast<std::size_t>(limit) > TemporaryNameExtra ? static_cast<std::size_t>(limit) - TemporaryNameExtra : 1;
    if (base.size() <= room)
        return base;
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
        --cut;
    return base.substr(0, cut);
}

bool IsTemporaryNameOf(const std::string& name, const std::string& stem) {
    const std::size_t letters = stem.size() + 2 + TemporaryMarker.size();
    if (name.size() != stem.size() + TemporaryNameExtra || name[0] != '.' || name.compare(1, stem.size(), stem) != 0 ||
        name[stem.size() + 1] != '.' || name.compare(stem.size() + 2, TemporaryMarker.size(), TemporaryMarker) != 0 ||
        !name.ends_with(".tmp"))
        return false;
    for (std::size_t i = letters; i < letters + RandomLetters; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes what earlier saves of this file left when they were killed before they could.
void RemoveLeftovers(const std::string& folder, const std::string& stem) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryNameOf(name, stem))
            continue;
        struct stat st {};
        if (fstatat(dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_mtime + LeftoverAgeSeconds < now)
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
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

// Opens the target and takes an exclusive advisory lock on it, on the file that has the name
// now: another save may have renamed a new file over it while this one waited.
void LockTarget(TDescriptor& lock, const std::string& target, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + LockPatience;
    for (;;) {
        const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            if (errno == ENOENT)
                return; // gone: the comparison says so
            Fail(path, errno);
        }
        lock.Fd = fd;
        while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                Fail(path, errno);
            if (std::chrono::steady_clock::now() > deadline)
                Refuse(path, "another program holds a lock on it", EWOULDBLOCK);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        struct stat locked {
        }, named{};
        if (fstat(fd, &locked) == 0 && stat(target.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino)
            return;
        close(fd);
        lock.Fd = -1;
    }
}

bool StillAsRead(const TDescriptor& lock, const TFileVersion& expected, const std::string& path) {
    return lock.Fd >= 0 && FileStillHolds(lock.Fd, expected, path);
}

} // namespace

EFileChangedError FileChangedSinceOpened(const std::string& path) {
    return EFileChangedError(path + ": changed on disk since it was opened; nothing written", path, 0);
}

void SaveTextFileAtomically(const std::string& path, const std::string& text, const TFileVersion* expected,
                            TFileVersion* saved) {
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
    // As an editor does: a file its owner made read-only stays as it is, even for root.
    if (exists && ((old.st_mode & S_IWUSR) == 0 || access(target.c_str(), W_OK) != 0))
        Refuse(path, "the file is read-only", EACCES);

    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = TemporaryStem(folder, base);
    RemoveLeftovers(folder, stem);

    const std::lock_guard<std::mutex> oneSave(GSaveMutex);
    TDescriptor lock;
    if (exists || expected != nullptr)
        LockTarget(lock, target, path);
    // What the new file takes over is the locked file's: another save may have replaced the
    // one seen above while this one waited.
    if (lock.Fd >= 0 && fstat(lock.Fd, &old) != 0)
        Fail(path, errno);

    TSignalGuard signals;
    TTemporaryFile temp;
    // Owner-only until the old permissions are set, so that the text is never readable by more
    // than the old file allowed; a new file gets what the umask leaves of 0666.
    const mode_t createMode = exists ? S_IRUSR | S_IWUSR : 0666;
    for (int attempt = 0; temp.Fd < 0; ++attempt) {
        const std::string name = folder + "/." + stem + "." + std::string(TemporaryMarker) + RandomSuffix() + ".tmp";
        if (name.size() > PATH_MAX)
            Fail(path, ENAMETOOLONG);
        int fd = -1;
        {
            // The name is known to the handler before the file exists, never after.
            const TSignalsHeld held;
            std::memcpy(GTemporaryName, name.c_str(), name.size() + 1);
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
            if (fd >= 0) {
                temp.Fd = fd;
                temp.Name = name;
                GTemporaryActive = 1;
            }
        }
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            Fail(path, errno);
    }
    WriteAll(temp.Fd, text, path);
    if (exists) {
        // The owner and group first: changing them clears the set-user and set-group bits.
        if (fchown(temp.Fd, old.st_uid, old.st_gid) != 0 && fchown(temp.Fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
            // Another owner or group is not for this process to give; the file stays its own.
        }
        if (fchmod(temp.Fd, old.st_mode & 07777) != 0)
            Fail(path, errno);
        // After the mode, which an access control list's mask then overrides as it did on the
        // old file.
        if (lock.Fd >= 0)
            if (const std::optional<TAttributeFailure> failure = CopyExtendedAttributes(lock.Fd, temp.Fd))
                Refuse(path, failure->Cause + "; nothing written", failure->Error);
    }
    if (fsync(temp.Fd) != 0)
        Fail(path, errno);
    // The file as it will stand under the target's name: the rename keeps its inode and times.
    TFileVersion version;
    if (saved != nullptr) {
        struct stat st {};
        if (fstat(temp.Fd, &st) != 0)
            Fail(path, errno);
        version.Device = st.st_dev;
        version.Inode = st.st_ino;
        version.Size = text.size();
        version.ModifiedSeconds = st.st_mtim.tv_sec;
        version.ModifiedNanoseconds = st.st_mtim.tv_nsec;
        version.ContentHash = FileContentHash(text);
    }
    if (temp.Close() != 0)
        Fail(path, errno);
    if (expected != nullptr && !StillAsRead(lock, *expected, path))
        throw FileChangedSinceOpened(path);
    {
        const TSignalsHeld held;
        if (rename(temp.Name.c_str(), target.c_str()) != 0)
            Fail(path, errno);
        temp.Keep();
    }
    if (saved != nullptr)
        *saved = version;
    // The rename itself reaches the disk with the folder; the file is in place whether or not
    // this succeeds, so a failure here is no failure of the save.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
