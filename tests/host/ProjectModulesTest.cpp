// The module files of a project: every .dfm and .lfm of the folders given and the folders in
// them, in path order, each once; a symbolic link back up the tree is no endless search, and a
// path that names nothing is an entry of its own.
#include "host/commands/ProjectModules.h"
#include "platform/rtl/Exception.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Listed(const std::vector<TProjectModule>& modules) {
    std::vector<std::string> listed;
    for (const TProjectModule& m : modules)
        listed.push_back(m.Failure.empty() ? m.Path : m.Path + " (" + m.Failure + ")");
    return listed;
}

} // namespace

TEST(ProjectModules, FindsEveryModuleFileOfTheFoldersInPathOrder) {
    TTempFolder folder;
    namespace fs = std::filesystem;
    const fs::path root = folder.Path() / "shop";
    fs::create_directories(root / "data" / "archive");
    fs::create_directories(root / "forms");
    fs::create_directories(root / "empty");
    for (const char* name : {"forms/Main.dfm", "forms/About.DFM", "data/Dm.dfm", "data/archive/Old.lfm", "Top.lfm",
                             "forms/Main.pas", "forms/Main.dfm.~1~", "data/notes.txt"})
        folder.Write("shop/" + std::string(name), "object X: TForm\nend\n");
    // A link back up the tree, one to a module file, one to nothing.
    fs::create_directory_symlink(root, root / "data" / "up");
    fs::create_symlink(root / "data" / "Dm.dfm", root / "forms" / "Linked.dfm");
    fs::create_symlink(root / "gone.dfm", root / "forms" / "Broken.dfm");
    // A folder named like a module is searched, not read.
    fs::create_directories(root / "Odd.dfm");
    folder.Write("shop/Odd.dfm/In.dfm", "object X: TForm\nend\n");

    const std::string s = root.string();
    EXPECT_EQ(Listed(ProjectModules({s})), (std::vector<std::string>{
                                               s + "/Odd.dfm/In.dfm",
                                               s + "/Top.lfm",
                                               s + "/data/Dm.dfm",
                                               s + "/data/archive/Old.lfm",
                                               s + "/forms/About.DFM",
                                               s + "/forms/Main.dfm",
                                           }))
        << "the link to Dm.dfm is Dm.dfm, listed under its first name";

    std::filesystem::remove(root / "data" / "up");
    // Files given are taken whatever their names, together with the folders' in one order; a
    // folder given twice, or a file given again inside one, is listed once.
    EXPECT_EQ(Listed(ProjectModules({s + "/forms/Main.pas", s + "/data", s + "/data/Dm.dfm", s + "/data/"})),
              (std::vector<std::string>{s + "/data/Dm.dfm", s + "/data/archive/Old.lfm", s + "/forms/Main.pas"}));

    EXPECT_EQ(Listed(ProjectModules({s + "/missing", s + "/empty"})),
              (std::vector<std::string>{s + "/missing (" + s + "/missing: No such file or directory)"}));
    try {
        ProjectModules({s + "/empty"});
        ADD_FAILURE() << "a run through nothing is no pass";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, s + "/empty: is a directory with no module file (.dfm, .lfm) in it or below it");
    }
}

TEST(ProjectModules, AFolderThatCannotBeSearchedIsAnEntryAndTheRestGoesOn) {
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser searches any folder";
    TTempFolder folder;
    namespace fs = std::filesystem;
    fs::create_directories(folder.Path() / "locked");
    folder.Write("A.dfm", "object X: TForm\nend\n");
    fs::permissions(folder.Path() / "locked", fs::perms::none);
    const std::string s = folder.Path().string();
    EXPECT_EQ(Listed(ProjectModules({s})),
              (std::vector<std::string>{s + "/A.dfm", s + "/locked (" + s + "/locked: Permission denied)"}));
    fs::permissions(folder.Path() / "locked", fs::perms::owner_all);
}
