// check of a project: every module of the folders given, checked by worker processes, written as
// one worker writes them whatever their number (text, JSON, SARIF, annotations), grouped by
// module in path order, with a summary line and the worst module's exit status; a module that
// cannot be read, or whose worker is killed, is an error in the list and the run goes on.
#include "tests/support/HostProcess.h"
#include "tests/support/ProjectTree.h"
#include "tests/support/SarifSchema.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using json = nlohmann::json;

// What check of the shop's data modules finds, at the storage's header (line 16) and at its
// item path (line 25); in DmOrders, whose tables are DmMain's, at 2 and 11.
std::string StorageProblems(const std::string& file, int header, int path) {
    // Seven lines for each module: three required fields, each followed by its note at the same
    // place, and then the path's size without a note. That makes four errors, as notes are not
    // counted. Only the two line numbers differ between modules, and the path lies nine lines
    // below the header in both layouts: 16 and 25, 2 and 11.
    const std::string at = file + ":" + std::to_string(header) + ":3: ";
    return at + "error: Item Data is a required field \n" + at + "note: the dialog suggests 'Data'\n" + at +
           "error: Item Content Type is a required field \n" + at + "note: the dialog suggests 'ContentType'\n" + at +
           "error: Item State is a required field \n" + at + "note: the dialog suggests 'ItemState'\n" + file + ":" +
           std::to_string(path) +
           ":5: error: Current size for field Item Path is 10 bytes but minimum size is 255 Bytes\n";
}

class ProjectCheck : public ::testing::Test {
protected:
    void SetUp() override { MakeProjectTree(Folder); }

    // Arguments given here are added to those that ProjectArgs builds for the tree, so a test
    // names only what it varies.
    THostRun Check(const std::vector<std::string>& extra) const { return RunHost(ProjectArgs(Folder, "check", extra)); }

    TTempFolder Folder;
};

} // namespace

TEST_F(ProjectCheck, ListsTheModulesWithProblemsInPathOrderAndEndsWithASummary) {
    const THostRun run = Check({"-j", "1"});
    EXPECT_EQ(run.ExitCode, 2) << "a module not read wins over errors: " << run.Err;
    EXPECT_EQ(run.Err, "");
    // The counts follow from the tree: 3 modules with 4 errors each give 12, and one module not
    // read and three without problems bring the total to 7. The broken module counts as not read
    // and not as a module with errors.
    EXPECT_EQ(run.Out, Folder.File("forms/Broken.dfm") + ":2:13: error: unterminated string\n" +
                           StorageProblems(Folder.File("shop/DmBinary.dfm"), 16, 25) +
                           StorageProblems(Folder.File("shop/DmOrders.dfm"), 2, 11) +
                           StorageProblems(Folder.File("shop/DmShop.dfm"), 16, 25) +
                           "7 modules, 4 mappings: 12 errors in 3 modules, 1 module not read\n")
        << "the fixed module, the shared one and the Lazarus form are only counted";

    // Without the module that does not parse, the errors give the status; without those, none.
    std::filesystem::remove(Folder.File("forms/Broken.dfm"));
    // Only the broken module has gone, so the count falls from 7 to 6, the 12 errors remain and
    // the status drops from 2 to 1.
    const THostRun errors = Check({});
    EXPECT_EQ(errors.ExitCode, 1) << errors.Err;
    EXPECT_EQ(Lines(errors.Out).back(), "6 modules, 4 mappings: 12 errors in 3 modules");
    // Folders and single files can be mixed in the arguments. This depends on the removal above,
    // because the forms folder is checked again.
    const THostRun clean =
        RunHost({"check", Folder.File("forms"), Folder.File("shop/DmFixed.dfm"), Folder.File("shared")});
    EXPECT_EQ(clean.ExitCode, 0) << clean.Err;
    EXPECT_EQ(clean.Out, "3 modules, 1 mapping: no problems\n");
}

TEST_F(ProjectCheck, WritesTheSameOnOneWorkerAsOnAll) {
    // The output on one worker is the reference. Workers may finish in any order, so equal bytes
    // show that the order of finishing does not reach the output in any of the four formats.
    for (const char* format : {"text", "json", "sarif", "github"}) {
        const THostRun one = Check({"--format", format, "-j", "1"});
        const THostRun all = Check({"--format", format});
        const THostRun many = Check({"--format", format, "-j", "64"});
        EXPECT_EQ(one.ExitCode, 2) << format << one.Err;
        EXPECT_EQ(all.ExitCode, 2) << format << all.Err;
        EXPECT_EQ(all.Out, one.Out) << format;
        EXPECT_EQ(many.Out, one.Out) << format << ": more workers than modules";
    }
}

TEST_F(ProjectCheck, GivesToolsOneDocumentForTheWholeRun) {
    const THostRun asJson = Check({"--json"});
    ASSERT_EQ(asJson.ExitCode, 2) << asJson.Err;
    const json document = json::parse(asJson.Out);
    std::vector<std::string> listed;
    for (const json& module : document["modules"])
        listed.push_back(module["module"]);
    // Only modules with a problem or an error are listed, though the summary counts all 7. The
    // indices used below rest on this order: 0 is the broken module and 3 is DmShop.
    EXPECT_EQ(listed, (std::vector<std::string>{Folder.File("forms/Broken.dfm"), Folder.File("shop/DmBinary.dfm"),
                                                Folder.File("shop/DmOrders.dfm"), Folder.File("shop/DmShop.dfm")}));
    EXPECT_EQ(document["modules"][0]["error"]["text"], "unterminated string");
    EXPECT_EQ(document["modules"][0]["error"]["line"], 2);
    EXPECT_EQ(document["modules"][3]["results"][0]["path"], "Storage.FieldMapping");
    // The three notes belong to their problems and do not add to the four.
    EXPECT_EQ(document["modules"][3]["results"][0]["problems"].size(), 4u);
    // Comparing the whole object makes a new or missing key fail as well. The status inside the
    // document repeats the exit status, 2.
    EXPECT_EQ(document["summary"], (json{{"modules", 7},
                                         {"mappings", 4},
                                         {"errors", 12},
                                         {"modulesWithErrors", 3},
                                         {"warnings", 0},
                                         {"modulesWithWarnings", 0},
                                         {"notRead", 1},
                                         {"status", 2}}));

    const THostRun sarif = Check({"--format", "sarif"});
    ASSERT_EQ(sarif.ExitCode, 2) << sarif.Err;
    EXPECT_EQ(SchemaErrors(Folder, sarif.Out), "");
    const json log = json::parse(sarif.Out);
    ASSERT_EQ(log["runs"].size(), 1u) << "one run for the whole project";
    const json& results = log["runs"][0]["results"];
    ASSERT_EQ(results.size(), 13u) << "the module not read and the three modules' four problems each";
    EXPECT_EQ(results[0]["ruleId"], "not-read");
    // The last of the 13 results, 1 + 3 * 4, is the last problem of the last module in path order,
    // DmShop.
    EXPECT_EQ(results[12]["message"]["text"],
              "Current size for field Item Path is 10 bytes but minimum size is 255 Bytes");

    const THostRun github = Check({"--format", "github"});
    ASSERT_EQ(github.ExitCode, 2) << github.Err;
    const std::vector<std::string> lines = Lines(github.Out);
    // Each of the three modules gives 4 errors and 3 notices, and the broken one a single error:
    // 22 lines.
    ASSERT_EQ(lines.size(), 1u + 3 * 7) << "an error and a notice a line, no summary";
    EXPECT_EQ(lines[0], "::error file=" + Folder.File("forms/Broken.dfm") + ",line=2,col=13::unterminated string");
    EXPECT_EQ(lines[2],
              "::notice file=" + Folder.File("shop/DmBinary.dfm") + ",line=16,col=3::the dialog suggests 'Data'");
}

// A worker that dies (here killed while its module's dataset waits for its database) is its
// module's error, and the run goes on with the next module and ends.
TEST_F(ProjectCheck, AWorkerThatIsKilledIsItsModulesErrorAndTheRunGoesOn) {
    // A PostgreSQL server's socket that takes the connection in, and whose caller is killed.
    const std::string socketFolder = Folder.File("pg");
    std::filesystem::create_directories(socketFolder);
    // SOCK_CLOEXEC keeps the host and its workers from inheriting the listener, so that this
    // process alone decides when it closes.
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // PostgreSQL's client library looks for a socket of this name in the folder given as the
    // server; 5432 is its default port, and the module below sets no other.
    const std::string socketPath = socketFolder + "/.s.PGSQL.5432";
    // The path must be shorter than the field, not just fit it: copy writes no terminating zero,
    // so the last one comes from the zeroed address.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // Written by the thread and read only after the join, so it needs no lock. It stays 0 when no
    // worker connected or the kill failed.
    pid_t killed = 0;
    std::thread killer([&] {
        // Blocks until a worker connects, or fails once the listener is shut down after the run.
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            return;
        // The kernel gives the process id of the side that connected, which is how the test finds
        // the worker without asking the host for it.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && kill(peer.pid, SIGKILL) == 0)
            killed = peer.pid;
        // Closed only after the kill: closing first would let the worker see the connection end
        // and report an ordinary database error instead of dying.
        close(connection);
    });
    // The name puts this module between DmOrders and DmShop in path order, so there is still a
    // module to check after the worker dies.
    Folder.Write("shop/DmPg.dfm", StorageModule("DmPg",
                                                "  object Conn: TFDConnection\n"
                                                "    Params.Strings = (\n"
                                                "      'Database=shop'\n"
                                                "      'Server=" +
                                                    socketFolder +
                                                    "'\n"
                                                    "      'DriverID=PG')\n"
                                                    "  end\n"
                                                    "  object Items: TFDQuery\n"
                                                    "    Connection = Conn\n"
                                                    "    SQL.Strings = (\n"
                                                    "      'select * from items')\n"
                                                    "  end\n"
                                                    "  object ItemSource: TDataSource\n"
                                                    "    DataSet = Items\n"
                                                    "  end\n",
                                                "    FieldMapping.ItemMapping.DataSource = ItemSource\n"));
    // With -j 1 there is no second worker to take over the remaining modules, so DmShop is checked
    // only if the run recovers from the death. DmMain is given by --module and not as a path to
    // check, so it is not among the 5 modules counted.
    const THostRun run =
        RunHost({"check", Folder.File("shop"), "--module", Folder.File("shared/DmMain.dfm"), "--connect", "-j", "1"});
    // Wakes the thread if it is still waiting in accept; without this the join would hang whenever
    // no worker connected. The listener is closed only after the join, so that its number cannot
    // be reused under the thread.
    shutdown(listener, SHUT_RDWR);
    killer.join();
    close(listener);
    // The first ASSERT since the thread began: one before the join could leave the test with the
    // thread still joinable, and its destructor would end the whole test program.
    ASSERT_NE(killed, 0) << "the worker connected: " << run.Out << run.Err;
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  Folder.File("shop/DmPg.dfm") + ": error: not checked: its worker process ended by signal 9 (Killed)"),
        lines.end())
        << run.Out;
    EXPECT_NE(run.Out.find(Folder.File("shop/DmShop.dfm") + ":25:5: error: Current size"), std::string::npos)
        << "the module after it is checked: " << run.Out;
    // DmPg counts as not read and adds no mapping: the 4 are those of DmBinary, DmFixed, DmOrders
    // and DmShop, and the 12 errors are the same as without it.
    EXPECT_EQ(lines.back(), "5 modules, 4 mappings: 12 errors in 3 modules, 1 module not read");
}
