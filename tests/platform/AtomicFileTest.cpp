// Saving a file all at once: the new text replaces the old under the old permissions, and a
// save that fails leaves the old file whole and no temporary file behind. The failures are real
// ones that hold for root too (permissions would not stop root).
#include "platform/rtl/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

mode_t PermissionsOf(const fs::path& file) {
    struct stat st {};
    if (stat(file.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + file.string());
    return st.st_mode & 07777;
}

// While one lives, no file of this process may grow past limit bytes, and passing the limit
// makes write() fail with EFBIG instead of raising SIGXFSZ.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &FOld);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = FOld;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST(AtomicFile, ReplacesTheTextAndKeepsThePermissions) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    WriteText(file, "old text, longer than the new one\n");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    SaveTextFileAtomically(file.string(), "new\r\n");
    EXPECT_EQ(ReadText(file), "new\r\n");
    EXPECT_EQ(PermissionsOf(file), 0640u) << "the saved file must keep the old file's permission bits";
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"Module1.dfm"}) << "no temporary file may stay";

    const fs::path created = folder.Path() / "New.dfm";
    SaveTextFileAtomically(created.string(), "");
    EXPECT_TRUE(fs::is_regular_file(created)) << "a file that was not there is created";
    EXPECT_EQ(ReadText(created), "");
}

TEST(AtomicFile, SavingThroughASymbolicLinkReplacesTheFileItPointsTo) {
    TTempFolder folder;
    const fs::path target = folder.Path() / "real.dfm";
    const fs::path link = folder.Path() / "link.dfm";
    WriteText(target, "old");
    fs::create_symlink(target, link);

    SaveTextFileAtomically(link.string(), "new");
    EXPECT_TRUE(fs::is_symlink(link)) << "the link must stay a link";
    EXPECT_EQ(ReadText(target), "new");
}

TEST(AtomicFile, AFailedSaveLeavesTheOriginalWholeAndNoTemporaryFile) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    const std::string original = "object Module1: TDataModule\nend\n";
    WriteText(file, original);
    fs::create_directory(folder.Path() / "Folder.dfm");
    const std::string bigText(4096, 'x');

    struct TCase {
        const char* Name;
        fs::path Target;
        rlim_t SizeLimit; // 0: none
        int Error;
    };
    const TCase cases[] = {
        {"the target is a folder", folder.Path() / "Folder.dfm", 0, EISDIR},
        {"the folder does not exist", folder.Path() / "missing" / "Module1.dfm", 0, ENOENT},
        {"the disk takes only part of the text", file, 100, EFBIG},
    };
    const std::set<std::string> entries = Entries(folder.Path());
    for (const TCase& c : cases) {
        std::string message = "(no error)";
        int error = 0;
        try {
            std::optional<TFileSizeLimit> limit;
            if (c.SizeLimit != 0)
                limit.emplace(c.SizeLimit);
            SaveTextFileAtomically(c.Target.string(), bigText);
        } catch (const EInOutError& e) {
            message = e.Message;
            error = e.ErrorCode;
        }
        EXPECT_EQ(error, c.Error) << c.Name << ": " << message;
        EXPECT_NE(message.find(c.Target.string()), std::string::npos) << c.Name << ": the path is named";
        EXPECT_NE(message.find(std::strerror(c.Error)), std::string::npos) << c.Name << ": the cause is named";
        EXPECT_EQ(ReadText(file), original) << c.Name;
        EXPECT_EQ(Entries(folder.Path()), entries) << c.Name << ": a temporary file was left behind";
    }
}

namespace {

void SetModified(const fs::path& file, std::int64_t seconds, std::int64_t nanoseconds) {
    const timespec times[2] = {{static_cast<time_t>(seconds), nanoseconds},
                               {static_cast<time_t>(seconds), nanoseconds}};
    if (utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the time of " + file.string());
}

} // namespace

// A save over the file that was read compares it with what was read; each way of changing it
// meanwhile is seen, even one that keeps its size and time.
TEST(AtomicFile, AFileChangedSinceItWasReadIsNotOverwritten) {
    struct TCase {
        const char* Name;
        std::function<void(const fs::path&)> Change;
        std::string Left; // what the file holds after the refused save; "" for no file
    };
    const TCase cases[] = {
        {"other bytes of the same size and time",
         [](const fs::path& f) {
             struct stat st {};
             stat(f.c_str(), &st);
             WriteText(f, "THEIRS");
             SetModified(f, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
         },
         "THEIRS"},
        {"more bytes", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "+"; }, "ours\n+"},
        {"another file renamed over it",
         [](const fs::path& f) {
             WriteText(f.string() + ".new", "ours\n");
             fs::rename(f.string() + ".new", f);
         },
         "ours\n"},
        {"removed", [](const fs::path& f) { fs::remove(f); }, ""},
    };
    for (const TCase& c : cases) {
        TTempFolder folder;
        const fs::path file = folder.Path() / "Module1.dfm";
        WriteText(file, "ours\n");
        SetModified(file, 1'600'000'000, 123);
        TFileVersion version;
        ASSERT_EQ(ReadRegularFile(file.string(), &version), "ours\n");
        c.Change(file);
        std::string message;
        try {
            SaveTextFileAtomically(file.string(), "edited\n", &version);
        } catch (const EFileChangedError& e) {
            message = e.Message;
        }
        EXPECT_EQ(message, file.string() + ": changed on disk since it was opened; nothing written") << c.Name;
        if (c.Left.empty()) {
            EXPECT_FALSE(fs::exists(file)) << c.Name;
            EXPECT_TRUE(Entries(folder.Path()).empty()) << c.Name;
        } else {
            EXPECT_EQ(ReadText(file), c.Left) << c.Name;
            EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"Module1.dfm"}) << c.Name;
        }
    }

    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    WriteText(file, "ours\n");
    TFileVersion version;
    ReadRegularFile(file.string(), &version);
    SaveTextFileAtomically(file.string(), "edited\n", &version);
    EXPECT_EQ(ReadText(file), "edited\n") << "a file as it was read is saved";
}

TEST(AtomicFile, AFileItsOwnerMadeReadOnlyIsNotReplaced) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    WriteText(file, "old");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    int error = 0;
    std::string message;
    try {
        SaveTextFileAtomically(file.string(), "new");
    } catch (const EInOutError& e) {
        error = e.ErrorCode;
        message = e.Message;
    }
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(message, "cannot save '" + file.string() + "': the file is read-only");
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(PermissionsOf(file), 0444u);
}

// The temporary name is ".NAME.brelt-" + 8 letters + ".tmp": for a name near the folder's limit it
// carries only the start of the name.
TEST(AtomicFile, ANameUpToTheFoldersLimitIsSaved) {
    TTempFolder folder;
    for (std::size_t length :
         {std::size_t{235}, std::size_t{236}, std::size_t{242}, std::size_t{250}, std::size_t{255}}) {
        const fs::path file = folder.Path() / (std::string(length - 4, 'n') + ".dfm");
        WriteText(file, "old");
        SaveTextFileAtomically(file.string(), "new");
        EXPECT_EQ(ReadText(file), "new") << length;
        fs::remove(file);
    }
    // A name of multi-byte characters is cut where a character begins.
    std::string wide;
    while (wide.size() < 250)
        wide += "\xC3\xA9"; // é
    const fs::path file = folder.Path() / (wide + ".dfm");
    SaveTextFileAtomically(file.string(), "new");
    EXPECT_EQ(ReadText(file), "new");
    EXPECT_EQ(Entries(folder.Path()).size(), 1u) << "no temporary file stays";
}

TEST(AtomicFile, ALeftoverOfAKilledSaveIsRemovedByTheNextSave) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    WriteText(file, "old");
    const std::string leftover = ".Module1.dfm.brelt-k3x9q2zt.tmp";    // of a save killed long ago
    const std::string running = ".Module1.dfm.brelt-a1b2c3d4.tmp";     // of a save still running
    const std::string otherFiles = ".Module1.dfm.brelt-notours.tmp";   // not the pattern
    const std::string otherModule = ".Module2.dfm.brelt-k3x9q2zt.tmp"; // another module's
    const std::string persons = ".Module1.dfm.mynotes1.tmp";           // a person's own, of 8 letters
    const std::string unmarked = ".Module1.dfm.k3x9q2zt.tmp";          // without the marker
    for (const std::string& name : {leftover, running, otherFiles, otherModule, persons, unmarked})
        WriteText(folder.Path() / name, "half");
    const std::int64_t dayAgo = static_cast<std::int64_t>(std::time(nullptr)) - 24 * 60 * 60;
    for (const std::string& name : {leftover, otherFiles, otherModule, persons, unmarked})
        SetModified(folder.Path() / name, dayAgo, 0);

    SaveTextFileAtomically(file.string(), "new");
    EXPECT_EQ(Entries(folder.Path()),
              (std::set<std::string>{"Module1.dfm", running, otherFiles, otherModule, persons, unmarked}));
}

// A signal that ends the program while a save writes its temporary file removes it first, and
// the program still ends by that signal. The child is stopped as soon as the temporary file
// appears, so that the signal surely comes during the save.
TEST(AtomicFile, ASignalDuringASaveRemovesTheTemporaryFile) {
    const std::string bigText(64u << 20, 'x');
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TTempFolder folder;
        const fs::path file = folder.Path() / "Module1.dfm";
        WriteText(file, "old");
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(inotify_add_watch(watch, folder.Path().c_str(), IN_CREATE), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                SaveTextFileAtomically(file.string(), bigText);
            } catch (...) {
                _exit(3);
            }
            _exit(0);
        }
        alignas(inotify_event) char events[4096];
        ASSERT_GT(read(watch, events, sizeof events), 0);
        kill(child, SIGSTOP);
        int status = 0;
        waitpid(child, &status, WUNTRACED);
        close(watch);
        ASSERT_TRUE(WIFSTOPPED(status)) << strsignal(signal) << ": the save ended before it could be stopped";
        EXPECT_EQ(Entries(folder.Path()).size(), 2u) << "the temporary file is there while the save runs";
        kill(child, signal);
        kill(child, SIGCONT);
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal) << ": status " << status;
        EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"Module1.dfm"}) << strsignal(signal);
        EXPECT_EQ(ReadText(file), "old") << strsignal(signal);
    }
}

// Only a regular file is read, and only up to the bound.
TEST(RegularFile, OnlyARegularFileWithinTheBoundIsRead) {
    TTempFolder folder;
    const fs::path fifo = folder.Path() / "fifo.dfm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = folder.Path() / "huge.dfm";
    WriteText(huge, "");
    fs::resize_file(huge, MaxRegularFileBytes + 1); // sparse: no disk is taken
    struct TCase {
        const char* Name;
        std::string Path;
        std::string Cause;
    };
    const TCase cases[] = {
        {"a folder", folder.Path().string(), "is a directory"},
        {"a FIFO nobody writes to", fifo.string(), "is not a regular file"},
        {"an endless device", "/dev/zero", "is not a regular file"},
        {"a file above the bound", huge.string(), "is larger than 256 MiB, more than any module or script"},
        {"no file", (folder.Path() / "none.dfm").string(), std::strerror(ENOENT)},
    };
    for (const TCase& c : cases) {
        std::string message;
        try {
            ReadRegularFile(c.Path);
        } catch (const EInOutError& e) {
            message = e.Message;
        }
        EXPECT_EQ(message, c.Path + ": " + c.Cause) << c.Name;
    }
    WriteText(folder.Path() / "small.dfm", "text");
    EXPECT_EQ(ReadRegularFile((folder.Path() / "small.dfm").string()), "text");
}

// A save tells a module that changed on disk by its bytes' hash too, when its size and time
// stayed: a change of any one byte, wherever it falls among the hash's lanes and tail, gives
// another hash, and equal bytes the same.
TEST(AtomicFile, AChangeOfAnyOneByteChangesTheContentHash) {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += static_cast<char>('a' + i % 26);
    const std::uint64_t original = FileContentHash(text);
    EXPECT_EQ(FileContentHash(std::string(text)), original);
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        ASSERT_NE(FileContentHash(changed), original) << "a change at byte " << at;
    }
    std::string swapped = text;
    std::swap(swapped[0], swapped[8]);
    EXPECT_NE(FileContentHash(swapped), original) << "two words of one block exchanged";
}

// The hash of bytes that come in pieces, of any sizes, is the hash of the whole: a save that
// reads the file back a block at a time compares with what the open read whole. So it is where
// the pieces end within the hash's blocks or across them.
TEST(AtomicFile, TheContentHashOfPiecesIsThatOfTheWhole) {
    std::string text;
    for (int i = 0; i < 2 * 4096 + 300; ++i)
        text += static_cast<char>(i * 7 + 3);
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{32}, std::size_t{33}, std::size_t{100},
          std::size_t{4095}, std::size_t{4096}, std::size_t{4097}, text.size()}) {
        const std::string_view whole = std::string_view(text).substr(0, size);
        for (const std::size_t piece : {1, 5, 31, 32, 33, 64, 1000, 4096, 5000}) {
            TFileContentHasher hasher;
            for (std::size_t at = 0; at < whole.size(); at += piece)
                hasher.Add(whole.substr(at, piece));
            EXPECT_EQ(hasher.Value(), FileContentHash(whole)) << size << " bytes in pieces of " << piece;
        }
    }
}

// The version a save gives is the one a read of the saved file gives, so that the next save in
// place compares with it without reading the file back; and a file larger than one block read
// back is still told changed by a byte that keeps its size and time.
TEST(AtomicFile, TheVersionASaveGivesIsTheOneItsFileReadsAs) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    std::string large;
    for (int i = 0; i < 200'000; ++i)
        large += static_cast<char>('a' + i % 23);
    for (const std::string& text : {std::string(), std::string("edited\n"), large}) {
        TFileVersion saved;
        SaveTextFileAtomically(file.string(), text, nullptr, &saved);
        TFileVersion read;
        ASSERT_EQ(ReadRegularFile(file.string(), &read), text);
        EXPECT_EQ(saved, read) << text.size() << " bytes";
        EXPECT_NO_THROW(SaveTextFileAtomically(file.string(), text + "again", &saved)) << text.size() << " bytes";
    }
    TFileVersion version;
    SaveTextFileAtomically(file.string(), large, nullptr, &version);
    struct stat st {};
    stat(file.c_str(), &st);
    std::string theirs = large;
    theirs[150'000] = 'Z';
    WriteText(file, theirs);
    SetModified(file, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    EXPECT_THROW(SaveTextFileAtomically(file.string(), "ours", &version), EFileChangedError);
    EXPECT_EQ(ReadText(file), theirs);
}

namespace {

// Puts a folder where the named target is, just before its rename, so that the rename fails.
const char* GInTheWay = nullptr;
void FolderInTheWay(const std::string& target) {
    if (GInTheWay != nullptr && fs::path(target).filename() == GInTheWay) {
        fs::remove(target);
        fs::create_directories(fs::path(target) / "in-the-way");
    }
}

} // namespace

TEST(AtomicFile, TwoFilesAreSavedTogether) {
    TTempFolder folder;
    const fs::path unit = folder.File("Unit1.pas"), module = folder.File("Unit1.dfm");
    WriteText(unit, "old unit");
    WriteText(module, "old module");
    chmod(unit.c_str(), 0640);
    const std::string unitText = "new unit", moduleText = "new module";
    SaveTextFilesAtomically({{unit, &unitText}, {module, &moduleText}});
    EXPECT_EQ(ReadText(unit), unitText);
    EXPECT_EQ(ReadText(module), moduleText);
    EXPECT_EQ(PermissionsOf(unit), 0640u);
    EXPECT_EQ(Entries(folder.File("")), (std::set<std::string>{"Unit1.pas", "Unit1.dfm"})) << "nothing left beside";
}

TEST(AtomicFile, AFailureOfTheSecondRenamePutsTheFirstFileBack) {
    TTempFolder folder;
    const fs::path unit = folder.File("Unit1.pas"), module = folder.File("Unit1.dfm");
    WriteText(unit, "old unit");
    WriteText(module, "old module");
    struct stat before {};
    stat(unit.c_str(), &before);
    const std::string unitText = "new unit", moduleText = "new module";
    GInTheWay = "Unit1.dfm";
    SetRenameSeam(FolderInTheWay);
    EXPECT_THROW(SaveTextFilesAtomically({{unit, &unitText}, {module, &moduleText}}), EInOutError);
    SetRenameSeam(nullptr);
    GInTheWay = nullptr;
    EXPECT_EQ(ReadText(unit), "old unit");
    struct stat after {};
    stat(unit.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the old file itself, not a copy";
    EXPECT_EQ(Entries(folder.File("")), (std::set<std::string>{"Unit1.pas", "Unit1.dfm"}))
        << "no temporary file and no second name of the old one left";
}

TEST(AtomicFile, AFailureBeforeTheRenamesWritesNeitherFile) {
    TTempFolder folder;
    const fs::path unit = folder.File("Unit1.pas"), module = folder.File("Unit1.dfm");
    WriteText(unit, "old unit");
    WriteText(module, "old module");
    TFileVersion read;
    ReadRegularFile(module.string(), &read);
    WriteText(module, "changed by another program");
    const std::string unitText = "new unit", moduleText = "new module";
    EXPECT_THROW(SaveTextFilesAtomically({{unit, &unitText}, {module, &moduleText, &read}}), EFileChangedError);
    EXPECT_EQ(ReadText(unit), "old unit");
    EXPECT_EQ(ReadText(module), "changed by another program");
    EXPECT_EQ(Entries(folder.File("")), (std::set<std::string>{"Unit1.pas", "Unit1.dfm"}));
}
