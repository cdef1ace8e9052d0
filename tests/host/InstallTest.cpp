// cmake --install under a temporary prefix, and the installed program run from there: it finds
// its packages and libraries beside itself, and nothing of the build tree.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledProgramRunsFromItsPrefix) {
    TTempFolder prefix("brelt-install");
    const THostRun install =
        RunHostProgram(BRELT_CMAKE_COMMAND, {"--install", BRELT_BINARY_DIR, "--prefix", prefix.Path().string()});
    ASSERT_EQ(install.ExitCode, 0) << install.Out << install.Err;
    for (const char* file :
         {"bin/brelt-designer", "share/man/man1/brelt-designer.1", "share/bash-completion/completions/brelt-designer",
          "share/zsh/site-functions/_brelt-designer"})
        EXPECT_TRUE(fs::exists(prefix.Path() / file)) << file;
    const std::string program = prefix.File("bin/brelt-designer");

    const THostRun version = RunHostProgram(program, {"--version"});
    EXPECT_EQ(version.ExitCode, 0) << version.Err;
    EXPECT_EQ(version.Out, std::string("brelt-designer ") + BRELT_VERSION + "\n");

    // The example module copied away from the build tree, checked by the installed program and
    // by the built one: the same problems. The dynamic loader's log names every library it
    // starts, the packages among them.
    TTempFolder example;
    for (const char* file : {"Storage.dfm", "Storage.pas", "storage.db"})
        fs::copy_file(fs::path(BRELT_EXAMPLE_DIR) / file, example.Path() / file);
    const THostRun installed = RunHostProgram(program, {"check", example.File("Storage.dfm")}, "", {"LD_DEBUG=libs"});
    const THostRun built = RunHost({"check", example.File("Storage.dfm")});
    EXPECT_EQ(installed.ExitCode, 1) << installed.Err.substr(0, 2000);
    EXPECT_EQ(installed.Out, built.Out);
    EXPECT_NE(installed.Out.find("Storage.FieldMapping: "), std::string::npos) << installed.Out;
    std::vector<std::string> started;
    for (const std::string& line : Lines(installed.Err)) {
        const std::size_t at = line.find("calling init: ");
        if (at == std::string::npos)
            continue;
        const std::string file = line.substr(at + 14);
        EXPECT_EQ(file.find(BRELT_BINARY_DIR), std::string::npos) << "started from the build tree: " << file;
        if (file.rfind(prefix.Path().string(), 0) == 0)
            started.push_back(fs::path(file).filename().string());
    }
    for (const char* library : {"libbreltrtl.so", "VexaBreltPkgD2011.bpl", "VexaBreltPkgDED2011.bpl"})
        EXPECT_NE(std::find(started.begin(), started.end(), library), started.end()) << library << " from the prefix";

    const THostRun page = RunHostProgram("/usr/bin/env", {"man", "-l", prefix.File("share/man/man1/brelt-designer.1")},
                                         "", {"MANPAGER=cat", "PAGER=cat", "MANWIDTH=80"});
    EXPECT_EQ(page.ExitCode, 0) << page.Err;
    EXPECT_NE(page.Out.find("brelt-designer"), std::string::npos) << page.Out.substr(0, 400);
}
