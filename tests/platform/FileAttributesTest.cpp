// A save keeps the extended attributes and the access control lists of the file it replaces,
// or writes nothing and says which one it could not keep. The attributes only a privileged
// process may set are kept as far as the process may, without a word where it may not.
#include "platform/rtl/AtomicFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <iostream>
#include <map>
#include <optional>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uid_t OtherUser = 65534;

// The access control list as the kernel keeps it in system.posix_acl_access: a version word,
// then a tag, the permissions and an id for each entry, in the order of their tags.
std::string AccessAclValue(uid_t namedUser) {
    struct TEntry {
        std::uint16_t Tag;
        std::uint16_t Permissions;
        std::uint32_t Id;
    };
    constexpr std::uint32_t NoId = 0xFFFFFFFF;
    const TEntry entries[] = {
        {0x01, 6, NoId},      // the owner: rw-
        {0x02, 6, namedUser}, // a named user: rw-
        {0x04, 4, NoId},      // the owning group: r--
        {0x10, 6, NoId},      // the mask: rw-
        {0x20, 0, NoId},      // others: ---
    };
    std::string value(4, '\0');
    value[0] = 2;
    for (const TEntry& e : entries)
        value.append(reinterpret_cast<const char*>(&e), sizeof e);
    return value;
}

std::optional<std::string> AttributeOf(const fs::path& file, const char* name) {
    char value[4096];
    const ssize_t size = getxattr(file.c_str(), name, value, sizeof value);
    if (size < 0)
        return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

void SetAttribute(const fs::path& file, const char* name, const std::string& value) {
    if (setxattr(file.c_str(), name, value.data(), value.size(), 0) != 0)
        throw std::runtime_error(std::string("cannot set ") + name + " on " + file.string() + ": " +
                                 std::strerror(errno));
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Runs body in a child process and gives what it wrote to its pipe.
std::string InChild(const std::function<std::string()>& body) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        std::string said;
        try {
            said = body();
        } catch (const std::exception& e) {
            said = std::string("exception: ") + e.what();
        }
        (void)!write(pipe[1], said.data(), said.size());
        _exit(0);
    }
    close(pipe[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return said;
}

} // namespace

// An ACL that lets the owning group only read and a user.* attribute stay, and with them the
// mode their mask gives; a process that may set security.* and trusted.* ones keeps those too,
// and one that may not saves without them.
TEST(FileAttributes, ASaveKeepsTheAttributesAndAccessControlListOfTheFileItReplaces) {
    const bool root = geteuid() == 0;
    struct TCase {
        const char* Name;
        bool AsOtherUser; // the save runs as a user who may set neither security.* nor trusted.*
    };
    for (const TCase& c : {TCase{"the process that set them", false}, TCase{"another user", true}}) {
        if (c.AsOtherUser && !root) {
            std::cout << "[ SKIPPED  ] " << c.Name << ": only root can run a save as another user\n";
            continue;
        }
        TTempFolder folder;
        const fs::path file = folder.Path() / "Module1.dfm";
        folder.Write("Module1.dfm", "old");
        ASSERT_EQ(chmod(file.c_str(), 0640), 0);
        try {
            SetAttribute(file, "system.posix_acl_access", AccessAclValue(4321));
            SetAttribute(file, "user.origin", "checked out from the shop's repository");
        } catch (const std::exception& e) {
            GTEST_SKIP() << "the temporary folder's filesystem holds no ACL or user.* attribute: " << e.what();
        }
        if (root) {
            SetAttribute(file, "trusted.origin", "t");
            SetAttribute(file, "security.origin", "s");
        }
        std::map<std::string, std::optional<std::string>> before;
        for (const char* name : {"system.posix_acl_access", "user.origin", "trusted.origin", "security.origin"})
            before[name] = AttributeOf(file, name);
        struct stat old {};
        ASSERT_EQ(stat(file.c_str(), &old), 0);
        ASSERT_EQ(old.st_mode & 07777, 0660u) << "the mask stands in the group's bits";

        std::string failure;
        if (c.AsOtherUser) {
            ASSERT_EQ(chown(file.c_str(), OtherUser, OtherUser), 0);
            ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
            failure = InChild([&]() -> std::string {
                if (setgroups(0, nullptr) != 0 || setgid(OtherUser) != 0 || setuid(OtherUser) != 0)
                    return "cannot become another user";
                SaveTextFileAtomically(file.string(), "new");
                return "";
            });
        } else {
            SaveTextFileAtomically(file.string(), "new");
        }
        ASSERT_EQ(failure, "") << c.Name;
        EXPECT_EQ(folder.Read("Module1.dfm"), "new") << c.Name;
        EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"Module1.dfm"}) << c.Name;
        struct stat saved {};
        ASSERT_EQ(stat(file.c_str(), &saved), 0);
        EXPECT_NE(saved.st_ino, old.st_ino) << c.Name << ": a new file";
        EXPECT_EQ(saved.st_mode & 07777, 0660u) << c.Name;
        EXPECT_EQ(AttributeOf(file, "system.posix_acl_access"), before["system.posix_acl_access"]) << c.Name;
        EXPECT_EQ(AttributeOf(file, "user.origin"), before["user.origin"]) << c.Name;
        if (c.AsOtherUser) {
            EXPECT_EQ(AttributeOf(file, "trusted.origin"), std::nullopt) << c.Name;
            EXPECT_EQ(AttributeOf(file, "security.origin"), std::nullopt) << c.Name;
        } else {
            EXPECT_EQ(AttributeOf(file, "trusted.origin"), before["trusted.origin"]) << c.Name;
            EXPECT_EQ(AttributeOf(file, "security.origin"), before["security.origin"]) << c.Name;
        }
    }
}

// A folder's default ACL gives a new file an ACL of its own; a file that had none before the
// save has none after it.
TEST(FileAttributes, AnAccessControlListTheFolderGaveTheNewFileIsTakenOff) {
    TTempFolder folder;
    std::string defaultAcl = AccessAclValue(4321);
    try {
        SetAttribute(folder.Path(), "system.posix_acl_default", defaultAcl);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "the temporary folder's filesystem holds no ACL: " << e.what();
    }
    const fs::path file = folder.Path() / "Module1.dfm";
    // Made with the folder's default, then without an ACL, as a file made before it was set.
    folder.Write("Module1.dfm", "old");
    ASSERT_EQ(removexattr(file.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    SaveTextFileAtomically(file.string(), "new");
    EXPECT_EQ(folder.Read("Module1.dfm"), "new");
    EXPECT_EQ(AttributeOf(file, "system.posix_acl_access"), std::nullopt);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A tmpfs with room for few inodes has room for as few attributes: the old file's large
// user.* attribute does not fit on the new file beside it, and the save writes nothing. The
// tmpfs is mounted in a mount namespace of the child's own, so nobody else sees it and it goes
// with the child.
TEST(FileAttributes, AnAttributeThatCannotBeKeptMeansNothingIsWritten) {
    TTempFolder folder;
    const fs::path file = folder.Path() / "Module1.dfm";
    const std::string said = InChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: no mount namespace of its own: ") + std::strerror(errno);
        if (mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=1m,nr_inodes=8,mode=0700") != 0)
            return std::string("skip: cannot mount a tmpfs: ") + std::strerror(errno);
        folder.Write("Module1.dfm", "old");
        const std::string large(4000, 'a');
        if (setxattr(file.c_str(), "user.origin", large.data(), large.size(), 0) != 0)
            return std::string("skip: this tmpfs holds no such user.* attribute: ") + std::strerror(errno);
        std::string message = "(saved)";
        try {
            SaveTextFileAtomically(file.string(), "new");
        } catch (const EInOutError& e) {
            message = e.Message;
        }
        std::string entries;
        for (const std::string& name : Entries(folder.Path()))
            entries += name + " ";
        return message + "\n" + folder.Read("Module1.dfm") + "\n" + entries;
    });
    if (said.starts_with("skip: "))
        GTEST_SKIP() << said.substr(6);
    EXPECT_EQ(said, "cannot save '" + file.string() + "': cannot keep its extended attribute user.origin: " +
                        std::strerror(ENOSPC) + "; nothing written\nold\nModule1.dfm ");
}
