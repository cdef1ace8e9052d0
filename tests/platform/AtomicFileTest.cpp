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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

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
        EXPECT_NE(message.find(std::strerror(c.Error)), std::string::npos)
            << c.Name << ": the cause is named";
        EXPECT_EQ(ReadText(file), original) << c.Name;
        EXPECT_EQ(Entries(folder.Path()), entries) << c.Name << ": a temporary file was left behind";
    }
}
