// Command lines that cannot mean what they say: each ends with one line that says why and exit
// code 2, before anything is read or written; a module is never written to standard output.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(CommandLineTest, WhatCannotBeMeantEndsWithOneLineAndExitTwo) {
    TTempFolder folder;
    const std::string module = folder.File("Module.dfm");
    const std::string other = folder.File("Other.dfm");
    folder.Write("Module.dfm", "object Module: TDataModule\nend\n");
    folder.Write("Other.dfm", "object module: TDataModule\nend\n");
    const std::string outputDash = "--output needs a file name, not '-': ";
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Expected; // the first line of stderr
    };
    const TCase cases[] = {
        {"convert to an empty name",
         {"convert", module, "--to", "binary", "--output", ""},
         "--output needs a file name, not ''"},
        {"convert to standard output by name",
         {"convert", module, "--to", "binary", "--output", "-"},
         outputDash + "without --output, convert writes to standard output"},
        {"edit to an empty name",
         {"edit", module, "Storage.FieldMapping", "--script", "-", "--output", ""},
         "--output needs a file name, not ''"},
        {"edit to standard output",
         {"edit", module, "Storage.FieldMapping", "--script", "-", "--output", "-"},
         outputDash + "a module is never written to standard output"},
        {"check of an empty name", {"check", ""}, "check needs a module file, not ''"},
        {"an empty connections file's name",
         {"--connections", "", "inspect", module},
         "--connections needs a file of connection definitions, not ''"},
        {"two formats", {"convert", module, "--to", "text", "--to", "binary"}, "--to is given twice"},
        {"two outputs",
         {"edit", module, "Storage.FieldMapping", "--output", other, "--output", module},
         "--output is given twice"},
        {"a module beside it with the edited module's root name",
         {"--module", other, "check", module},
         other + ": given with --module, its root module has the name of the edited module's own root"},
    };
    const std::set<std::string> entries = Entries(folder.Path());
    for (const TCase& c : cases) {
        const THostRun run = RunHost(c.Args, "click OK\n");
        EXPECT_EQ(run.ExitCode, 2) << c.Name;
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "brelt-designer: " + c.Expected) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
        EXPECT_EQ(Entries(folder.Path()), entries) << c.Name << ": nothing is written";
        EXPECT_FALSE(fs::exists("-")) << c.Name << ": no file named '-'";
    }
}
