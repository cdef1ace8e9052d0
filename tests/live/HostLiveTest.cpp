// brelt-designer on modules whose datasets get their fields from a real database, run as a
// user runs it.
#include "tests/host/HostProcess.h"
#include "tests/live/LiveTestSupport.h"

#include <gtest/gtest.h>

namespace {

const char* const StorageModule = "object Module: TDataModule\n"
                                  "  object Categories: TSQLiteTable\n"
                                  "    DatabaseName = 'shop.db'\n"
                                  "    TableName = 'categories'\n"
                                  "  end\n"
                                  "end\n";

TEST(HostLiveTest, BadConnectionsFileIsOneLineNamingItsLine) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), "CREATE TABLE categories (ID INTEGER);");
    folder.Write("Module.dfm", StorageModule);
    folder.Write("defs.ini", "[Shop]\nDriverID=SQLite\nnot a setting\n");
    const THostRun run =
        RunHost({"--connections", folder.File("defs.ini"), "inspect", folder.File("Module.dfm")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(Lines(run.Err),
              std::vector<std::string>{"brelt-designer: " + folder.File("defs.ini") +
                                       ":3: not a [section], a NAME=VALUE line or a comment"});
}

TEST(HostLiveTest, InspectSaysWhereATablesFieldsCameFrom) {
    TTempFolder folder;
    CreateDatabase(folder.File("shop.db"), "CREATE TABLE categories (ID INTEGER);");
    folder.Write("Module.dfm", StorageModule);
    const THostRun run = RunHost({"inspect", folder.File("Module.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("  Categories: TSQLiteTable\n    fields from the database (SQLite 'shop.db')\n"
                           "    field ID ftInteger 0\n"),
              std::string::npos)
        << run.Out;
}

} // namespace
