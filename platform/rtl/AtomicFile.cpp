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
#include <memory>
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

// The temporary files the signal handler removes, one for each file of a save. Only
// async-signal-safe things happen in the handler: it reads these, calls unlink, puts the old
// action back and raises the signal again.
constexpr std::size_t MaxFilesSaved = 2;
char GTemporaryName[MaxFilesSaved][PATH_MAX + 1];
volatile std::sig_atomic_t GTemporaryActive[MaxFilesSaved] = {};
struct sigaction GOldActions[NSIG];
std::mutex GSaveMutex; // one guarded save at a time in a process: the state above is shared

extern "C" void RemoveTemporaryAndRaise(int signal) {
    for (std::size_t slot = 0; slot < MaxFilesSaved; ++slot) {
        if (GTemporaryActive[slot])
            unlink(GTemporaryName[slot]);
        GTemporaryActive[slot] = 0;
    }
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
        for (std::size_t slot = 0; slot < MaxFilesSaved; ++slot)
            GTemporaryActive[slot] = 0;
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
    explicit TTemporaryFile(std::size_t slot) : Slot(slot) {}
    ~TTemporaryFile() {
        GTemporaryActive[Slot] = 0;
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
        GTemporaryActive[Slot] = 0;
        Name.clear();
    }

    std::size_t Slot;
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

namespace {

// One file of a save, written to its temporary file and ready to be renamed over its target.
class TPreparedFile {
public:
    TPreparedFile(std::size_t slot, const std::string& path, const std::string& text, const TFileVersion* expected,
                  TFileVersion* saved);
    // Raises EFileChangedError when the target is no longer the version read.
    void CheckUnchanged() const {
        if (FExpected != nullptr && !StillAsRead(FLock, *FExpected, FPath))
            throw FileChangedSinceOpened(FPath);
    }
    // A second name for the target as it is, so that a save of several files that fails after
    // this one was renamed can put it back.
    void KeepOld();
    void Rename();
    // The target as it was before Rename: the old file again, or none for a new one.
    void PutBack() noexcept;
    // After the whole save: the old file's second name removed, the rename made durable.
    void Finish() noexcept;

private:
    std::string FPath;
    std::string FTarget;
    std::string FFolder;
    bool FExists = false;
    const TFileVersion* FExpected;
    TFileVersion* FSaved;
    TFileVersion FVersion;
    TDescriptor FLock;
    TTemporaryFile FTemp;
    std::string FOld; // the old file's second name while the save may still put it back
};

TPreparedFile::TPreparedFile(std::size_t slot, const std::string& path, const std::string& text,
                             const TFileVersion* expected, TFileVersion* saved)
    : FPath(path), FExpected(expected), FSaved(saved), FTemp(slot) {
    if (path.empty())
        Fail(path, ENOENT);
    FTarget = ResolveLinks(path);
    const std::string& target = FTarget;
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    FExists = exists;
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
    FFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string& folder = FFolder;
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string stem = TemporaryStem(folder, base);
    RemoveLeftovers(folder, stem);

    TDescriptor& lock = FLock;
    if (exists || expected != nullptr)
        LockTarget(lock, target, path);
    // What the new file takes over is the locked file's: another save may have replaced the
    // one seen above while this one waited.
    if (lock.Fd >= 0 && fstat(lock.Fd, &old) != 0)
        Fail(path, errno);

    TTemporaryFile& temp = FTemp;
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
            std::memcpy(GTemporaryName[slot], name.c_str(), name.size() + 1);
            fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
            if (fd >= 0) {
                temp.Fd = fd;
                temp.Name = name;
                GTemporaryActive[slot] = 1;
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
    if (saved != nullptr) {
        struct stat st {};
        if (fstat(temp.Fd, &st) != 0)
            Fail(path, errno);
        FVersion.Device = st.st_dev;
        FVersion.Inode = st.st_ino;
        FVersion.Size = text.size();
        FVersion.ModifiedSeconds = st.st_mtim.tv_sec;
        FVersion.ModifiedNanoseconds = st.st_mtim.tv_nsec;
        FVersion.ContentHash = FileContentHash(text);
    }
    if (temp.Close() != 0)
        Fail(path, errno);
}

void TPreparedFile::KeepOld() {
    if (!FExists)
        return;
    // A name of the temporary kind, so that a save killed meanwhile leaves what the next one
    // removes.
    const std::string& name = FTemp.Name;
    const std::string old = name.substr(0, name.size() - 4 - RandomLetters) + RandomSuffix() + ".tmp";
    if (link(FTarget.c_str(), old.c_str()) != 0)
        Fail(FPath, errno);
    FOld = old;
}

TRenameSeam GRenameSeam = nullptr;

void TPreparedFile::Rename() {
    if (GRenameSeam != nullptr)
        GRenameSeam(FTarget);
    const TSignalsHeld held;
    if (rename(FTemp.Name.c_str(), FTarget.c_str()) != 0)
        Fail(FPath, errno);
    FTemp.Keep();
}

void TPreparedFile::PutBack() noexcept {
    if (!FOld.empty()) {
        if (rename(FOld.c_str(), FTarget.c_str()) == 0)
            FOld.clear();
    } else if (!FExists) {
        unlink(FTarget.c_str());
    }
}

void TPreparedFile::Finish() noexcept {
    if (!FOld.empty())
        unlink(FOld.c_str());
    FOld.clear();
    if (FSaved != nullptr)
        *FSaved = FVersion;
    // The rename itself reaches the disk with the folder; the file is in place whether or not
    // this succeeds, so a failure here is no failure of the save.
    const int dir = open(FFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace

void SetRenameSeam(TRenameSeam seam) { GRenameSeam = seam; }

void SaveTextFileAtomically(const std::string& path, const std::string& text, const TFileVersion* expected,
                            TFileVersion* saved) {
    SaveTextFilesAtomically({{path, &text, expected, saved}});
}

void SaveTextFilesAtomically(const std::vector<TAtomicSave>& saves) {
    if (saves.size() > MaxFilesSaved)
        throw EInOutError("cannot save more than " + std::to_string(MaxFilesSaved) + " files at once",
                          saves.front().Path, EINVAL);
    const std::lock_guard<std::mutex> oneSave(GSaveMutex);
    TSignalGuard signals;
    std::vector<std::unique_ptr<TPreparedFile>> files;
    for (std::size_t i = 0; i < saves.size(); ++i)
        files.push_back(
            std::make_unique<TPreparedFile>(i, saves[i].Path, *saves[i].Text, saves[i].Expected, saves[i].Saved));
    for (const std::unique_ptr<TPreparedFile>& file : files)
        file->CheckUnchanged();
    std::size_t renamed = 0;
    try {
        for (; renamed < files.size(); ++renamed) {
            // The last one has nothing after it to fail.
            if (renamed + 1 < files.size())
                files[renamed]->KeepOld();
            files[renamed]->Rename();
        }
    } catch (...) {
        while (renamed > 0)
            files[--renamed]->PutBack();
        throw;
    }
    for (const std::unique_ptr<TPreparedFile>& file : files)
        file->Finish();
}
