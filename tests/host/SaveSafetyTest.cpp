// What a save in place does to the module on disk when others touch it too: a change someone
// made since the module was opened is never overwritten, a read-only module is refused, and a
// link or a long name is saved as a user expects.
#include "tests/support/HostProcess.h"
#include "tests/support/StorageModule.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <grp.h>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A module with storages Storage0 ... StorageN-1 on the same two tables, each with the path
// mapped to the too short Notes field, which the edit replaces by Path.
std::string ModuleWithStorages(int count) {
    std::string text = "object Module: TDataModule\n" + StorageTables();
    for (int i = 0; i < count; ++i)
        text += "  object Storage" + std::to_string(i) + ": TWebDavStorageDB\n" + WholeMapping + "  end\n";
    return text + "end\n";
}

// The same script serves any storage, as the storage is chosen on the command line. OK is what
// makes the host save.
const char* const EditScript = "type IPathField Path\nclick OK\n";

// Whether the saved text holds the edit of that storage.
bool HoldsEditOf(const std::string& text, int storage) {
    // The class name belongs to the search text, so that looking for Storage1 does not stop at
    // Storage10.
    const std::string head = "  object Storage" + std::to_string(storage) + ": TWebDavStorageDB\n";
    const std::size_t begin = text.find(head);
    // Ends at the first `end` indented by two spaces after the header, so a Path written into
    // another storage does not count. When the header is missing, begin is npos and the && below
    // stops before substr, which would throw.
    const std::size_t end = text.find("\n  end\n", begin);
    return begin != std::string::npos &&
           text.substr(begin, end - begin).find("PathField = 'Path'") != std::string::npos;
}

// Compared with the expected names after a save, this shows any temporary file that was left in
// the folder. It does not look into subfolders.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Edit changes one storage of a module, chosen by its number, through a host process of its own.
// The optional beforeInput is handed on to RunHost; the first test counts on it running before the
// script reaches the host.
class SaveSafetyTest : public ::testing::Test {
protected:
    void SetUp() override { CreateDatabase(Folder.File("storage.db"), StorageSchema); }

    THostRun Edit(const std::string& module, int storage, const std::function<void()>& beforeInput = {}) {
        return RunHost({"edit", module, "Storage" + std::to_string(storage) + ".FieldMapping", "--script", "-"},
                       EditScript, {}, beforeInput);
    }

    TTempFolder Folder;
};

// Waits until the file was opened for reading and closed again, as the host does when it
// opens the module.
class TReadWatch {
public:
    // The watch must exist before the host starts, because inotify reports nothing that happened
    // earlier. IN_CLOSE_NOWRITE is raised when a file opened without write access is closed, so a
    // test's own writing does not raise it.
    explicit TReadWatch(const std::string& file) : FFd(inotify_init1(IN_CLOEXEC)) {
        if (FFd < 0 || inotify_add_watch(FFd, file.c_str(), IN_CLOSE_NOWRITE) < 0)
            throw std::runtime_error("cannot watch " + file);
    }
    ~TReadWatch() { close(FFd); }
    void Wait() {
        // The kernel fills the buffer with inotify_event structs, hence the alignment. The read
        // blocks until an event comes, and returns at once if the host has closed the file
        // already, since events queue up. Their content is not looked at.
        alignas(inotify_event) char buffer[4096];
        if (read(FFd, buffer, sizeof buffer) <= 0)
            throw std::runtime_error("no inotify event");
    }

private:
    int FFd;
};

} // namespace

TEST_F(SaveSafetyTest, AChangeMadeSinceTheModuleWasOpenedIsNotOverwritten) {
    const std::string module = Folder.File("Module.dfm");
    const std::string original = ModuleWithStorages(2);
    Folder.Write("Module.dfm", original);
    const std::string theirs = original + "// someone else's change\n";
    TReadWatch watch(module);
    const THostRun run = Edit(module, 0, [&] {
        // The order is the point of the test: wait until the host has read the original, then
        // replace it, and only then let the script click OK. Writing earlier would have the host
        // open the new text and save without a conflict.
        watch.Wait();
        Folder.Write("Module.dfm", theirs);
    });
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
    EXPECT_EQ(run.Err, "brelt-designer: " + module + ": changed on disk since it was opened; nothing written\n");
    EXPECT_EQ(Folder.Read("Module.dfm"), theirs) << "the other change must stay";
    EXPECT_EQ(Entries(Folder.Path()), (std::set<std::string>{"Module.dfm", "storage.db"}));
}

// Ten edits of one module at once, each of another storage: every edit that reports success is
// in the file at the end, and every other one says that it wrote nothing.
TEST_F(SaveSafetyTest, ParallelEditsOfOneModuleLoseNoEdit) {
    constexpr int Count = 10;
    const std::string module = Folder.File("Module.dfm");
    Folder.Write("Module.dfm", ModuleWithStorages(Count));
    std::vector<std::future<THostRun>> runs;
    // launch::async gives each edit a thread of its own; with the default policy the runs could be
    // put off until get() and follow one another. The index is captured by value because the loop
    // goes on while the threads run.
    for (int i = 0; i < Count; ++i)
        runs.push_back(std::async(std::launch::async, [&, i] { return Edit(module, i); }));
    const std::string final = [&] {
        // All runs must have ended before the file is read, or a later save would be missing from
        // the text. wait() leaves the results in place for get() below.
        for (auto& r : runs)
            r.wait();
        return Folder.Read("Module.dfm");
    }();
    int saved = 0;
    for (int i = 0; i < Count; ++i) {
        const THostRun run = runs[i].get();
        if (run.ExitCode == 0) {
            ++saved;
            EXPECT_TRUE(HoldsEditOf(final, i)) << "the edit of Storage" << i << " reported success and vanished";
        } else {
            EXPECT_EQ(run.ExitCode, 2) << run.Err;
            EXPECT_EQ(run.Err,
                      "brelt-designer: " + module + ": changed on disk since it was opened; nothing written\n");
            EXPECT_FALSE(HoldsEditOf(final, i)) << i;
        }
    }
    // The loop would also pass if all ten edits were refused, so at least one has to succeed.
    EXPECT_GE(saved, 1);
    EXPECT_EQ(Entries(Folder.Path()), (std::set<std::string>{"Module.dfm", "storage.db"}));
}

TEST_F(SaveSafetyTest, AReadOnlyModuleIsRefusedAndAnEmptyOutputNameIsAUsageError) {
    const std::string module = Folder.File("Module.dfm");
    const std::string original = ModuleWithStorages(1);
    struct TCase {
        const char* Name;
        mode_t Mode;
        std::vector<std::string> Extra;
        std::string Expected;
    };
    const TCase cases[] = {
        {"a module its owner made read-only",
         0444,
         {},
         "brelt-designer: cannot save '" + module + "': the file is read-only\n"},
        {"an empty --output", 0644, {"--output", ""}, "brelt-designer: --output needs a file name, not ''\n"},
    };
    for (const TCase& c : cases) {
        Folder.Write("Module.dfm", original);
        // The mode is set after the write and put back to 0644 at the end of the round, so that
        // the next round can write the file again. Nothing is skipped for root, whom the mode bits
        // do not stop from writing: the refusal is expected there too.
        ASSERT_EQ(chmod(module.c_str(), c.Mode), 0);
        std::vector<std::string> args{"edit", module, "Storage0.FieldMapping", "--script", "-"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        const THostRun run = RunHost(args, EditScript);
        EXPECT_EQ(run.ExitCode, 2) << c.Name;
        // Compares the first line of the output with its newline. Without a newline, npos + 1
        // wraps to 0, the text is empty and the comparison fails.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n') + 1), c.Expected) << c.Name;
        EXPECT_EQ(Folder.Read("Module.dfm"), original) << c.Name;
        EXPECT_EQ(Entries(Folder.Path()), (std::set<std::string>{"Module.dfm", "storage.db"})) << c.Name;
        chmod(module.c_str(), 0644);
    }
}

// A save keeps what the file was: its link, its owner, group and mode; and a name as long as
// the folder allows can be saved.
TEST_F(SaveSafetyTest, ASaveInPlaceKeepsTheLinkOwnerAndModeAndTakesLongNames) {
    struct TCase {
        const char* Name;
        std::string File; // the module's real file
        bool ThroughLink;
    };
    const TCase cases[] = {
        {"a plain module", "Module.dfm", false},
        {"a module reached through a symbolic link", "Real.dfm", true},
        {"a name of 242 bytes", std::string(238, 'm') + ".dfm", false},
        {"a name of 255 bytes", std::string(251, 'm') + ".dfm", false},
    };
    // Giving a file to another owner needs root, so the owner and group are checked only then. The
    // numeric ids need not belong to an existing account.
    const bool root = geteuid() == 0;
    for (const TCase& c : cases) {
        // Each case gets its own folder instead of the fixture's, so the count of entries at the
        // end covers this case alone.
        TTempFolder folder;
        CreateDatabase(folder.File("storage.db"), StorageSchema);
        folder.Write(c.File, ModuleWithStorages(1));
        const std::string real = folder.File(c.File);
        // 0640 differs from the 0644 a newly created file commonly gets, so a save that replaces
        // the file without carrying the mode over is noticed.
        ASSERT_EQ(chmod(real.c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(chown(real.c_str(), 4321, 4322), 0);
        }
        std::string module = real;
        if (c.ThroughLink) {
            module = folder.File("Link.dfm");
            // The target is a bare file name, which the system resolves from the link's own
            // folder.
            fs::create_symlink(c.File, module);
        }
        const THostRun run = Edit(module, 0);
        ASSERT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err;
        EXPECT_TRUE(HoldsEditOf(folder.Read(c.File), 0)) << c.Name;
        if (c.ThroughLink) {
            EXPECT_TRUE(fs::is_symlink(module)) << c.Name << ": the link must stay a link";
        }
        struct stat st {};
        ASSERT_EQ(stat(real.c_str(), &st), 0);
        // The mask drops the file type from st_mode and keeps the permission bits together with
        // set-user-ID, set-group-ID and sticky.
        EXPECT_EQ(st.st_mode & 07777, 0640u) << c.Name;
        if (root) {
            EXPECT_EQ(st.st_uid, 4321u) << c.Name;
            EXPECT_EQ(st.st_gid, 4322u) << c.Name;
        }
        // The module and the database make 2, and the link makes 3. At 255 bytes, the longest name
        // common Linux file systems allow, a temporary name made by adding to the module's name
        // would not fit.
        EXPECT_EQ(Entries(folder.Path()).size(), c.ThroughLink ? 3u : 2u) << c.Name << ": no temporary file stays";
    }
}

namespace {

// What a command prints, and its exit status.
std::pair<int, std::string> Shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return {-1, "cannot run " + command};
    std::string out;
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string UserAttribute(const std::string& file) {
    char value[256];
    const ssize_t size = getxattr(file.c_str(), "user.origin", value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
}

// Whether a process of that user and group may open the file for writing and for reading.
std::pair<bool, bool> MayWriteAndRead(const std::string& file, uid_t user, gid_t group) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(1, &group) != 0 || setgid(group) != 0 || setuid(user) != 0)
            _exit(9);
        _exit((access(file.c_str(), W_OK) == 0 ? 1 : 0) | (access(file.c_str(), R_OK) == 0 ? 2 : 0));
    }
    int status = 0;
    waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 9;
    if (code == 9)
        throw std::runtime_error("cannot become another user");
    return {(code & 1) != 0, (code & 2) != 0};
}

} // namespace

// An ACL that lets the module's owning group only read (and another user write), and a user.*
// attribute, stay through an edit in place and through a conversion over an existing file: the
// group still cannot write.
TEST_F(SaveSafetyTest, ASaveKeepsTheAccessControlListAndTheAttributesOfTheFileItReplaces) {
    if (Shell("setfacl --version").first != 0)
        FAIL() << "setfacl is missing: scripts/setup.sh installs the acl package";
    const std::string module = Folder.File("Module.dfm");
    const std::string converted = Folder.File("Converted.dfm");
    struct TCase {
        const char* Name;
        std::string Replaced; // the file the command saves over
        std::vector<std::string> Args;
    };
    const TCase cases[] = {
        {"an edit in place", module, {"edit", module, "Storage0.FieldMapping", "--script", "-"}},
        {"a conversion over an existing file", converted, {"convert", module, "--to", "binary", "--output", converted}},
    };
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0755), 0) << "other users reach the files";
    for (const TCase& c : cases) {
        Folder.Write("Module.dfm", ModuleWithStorages(1));
        Folder.Write("Converted.dfm", "old");
        const auto [status, said] = Shell("setfacl -m u:4321:rw,g::r,o::r " + Quoted(c.Replaced));
        if (status != 0 && said.find("not supported") != std::string::npos)
            GTEST_SKIP() << "the temporary folder's filesystem holds no ACL: " << said;
        ASSERT_EQ(status, 0) << said;
        ASSERT_EQ(setxattr(c.Replaced.c_str(), "user.origin", "shop", 4, 0), 0) << std::strerror(errno);
        const std::string acl = Shell("getfacl --omit-header --absolute-names " + Quoted(c.Replaced)).second;
        ASSERT_NE(acl.find("group::r--\n"), std::string::npos) << acl;
        struct stat before {};
        ASSERT_EQ(stat(c.Replaced.c_str(), &before), 0);
        const std::string text = Folder.Read(fs::path(c.Replaced).filename());

        const THostRun run = RunHost(c.Args, EditScript);
        ASSERT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err;
        EXPECT_NE(Folder.Read(fs::path(c.Replaced).filename()), text) << c.Name << ": saved";
        EXPECT_EQ(Shell("getfacl --omit-header --absolute-names " + Quoted(c.Replaced)).second, acl) << c.Name;
        EXPECT_EQ(UserAttribute(c.Replaced), "shop") << c.Name;
        struct stat after {};
        ASSERT_EQ(stat(c.Replaced.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << c.Name;
        if (geteuid() == 0) {
            EXPECT_EQ(MayWriteAndRead(c.Replaced, 4322, after.st_gid), std::make_pair(false, true))
                << c.Name << ": a member of the owning group may only read";
            EXPECT_EQ(MayWriteAndRead(c.Replaced, 4321, 4321), std::make_pair(true, true))
                << c.Name << ": the user the ACL names may write";
        }
    }
}

// OK with no value changed (the dialog tells the designer Modified all the same) writes
// nothing, in place or to another file: the module keeps its inode, its time and its other
// hard link, and the transcript's last line says so.
TEST_F(SaveSafetyTest, OkWithNothingChangedWritesNothing) {
    // The mapping as the dialog leaves it: every role filled in, the path in Path.
    const std::string module = Folder.File("Module.dfm");
    Folder.Write("Module.dfm", ModuleWithStorages(1));
    ASSERT_EQ(Edit(module, 0).ExitCode, 0);
    const std::string text = Folder.Read("Module.dfm");
    const std::string other = Folder.File("Other.dfm");
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--output", other}}) {
        Folder.Write("Module.dfm", text);
        fs::remove(Folder.File("Link.dfm"));
        fs::create_hard_link(module, Folder.File("Link.dfm"));
        const timespec times[2] = {{1'600'000'000, 123}, {1'600'000'000, 123}};
        ASSERT_EQ(utimensat(AT_FDCWD, module.c_str(), times, 0), 0);
        struct stat before {};
        ASSERT_EQ(stat(module.c_str(), &before), 0);

        std::vector<std::string> args{"edit", module, "Storage0.FieldMapping", "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        const THostRun run = RunHost(args, "click OK\n");
        const std::string name = extra.empty() ? "in place" : "to another file";
        ASSERT_EQ(run.ExitCode, 0) << name << ": " << run.Err;
        EXPECT_EQ(Lines(run.Out),
                  (std::vector<std::string>{R"({"event":"closed","modified":true})", R"({"event":"unchanged"})"}))
            << name;
        struct stat after {};
        ASSERT_EQ(stat(module.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_nlink, 2u) << name << ": the hard link stays";
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << name;
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << name;
        EXPECT_EQ(Folder.Read("Module.dfm"), text) << name;
        EXPECT_EQ(Entries(Folder.Path()), (std::set<std::string>{"Link.dfm", "Module.dfm", "storage.db"})) << name;
    }
}
