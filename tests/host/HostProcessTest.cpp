// The helper that runs the built program as a user runs it, where the program does not do what
// the helper expects of it.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

// A program that ends without reading its standard input closes the pipe while the helper
// still writes to it: the test's own process goes on, and the run says how the program ended.
TEST(HostProcess, InputTheProgramLeavesUnreadEndsOnlyTheProgram) {
    // More than a pipe holds, so that the write is still waiting when the program has ended.
    const std::string input(4 << 20, 'x');
    const THostRun run = RunHost({"check", ""}, input);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "brelt-designer: check needs a module file, not ''");
}
