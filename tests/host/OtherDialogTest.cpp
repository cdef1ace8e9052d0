// check on a second package's dialog (tests/packages/fixtures/WiringDialogPackage.cpp), laid
// out unlike the mapping dialog: its boxes in another order than it validates them, a list a
// person only picks from, a box that writes nothing, an Apply marked Default. The host knows
// neither dialog, and places each problem at the value its red box writes.
#include "tests/support/HostProcess.h"
#include "tests/support/WiringModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

std::string BinFolder();

namespace {

using json = nlohmann::json;

TEST(OtherDialogTest, CheckPlacesEachProblemAtTheValueItsBoxWrites) {
    TTempFolder folder;
    folder.Write("Rig.dfm", WiringRigText);
    const std::string module = folder.File("Rig.dfm");
    const std::string package = BinFolder() + "/FixtureWiring.bpl";
    THostRun run = RunHost({"--package", package, "check", module});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    // Validated source, target, low, high, peer, note; the note writes nothing, so its problem
    // stands at the component, as does one whose value the module does not store.
    const std::string at = module + ":";
    EXPECT_EQ(run.Out, "Gauge1.Wiring: 5 problem(s)\n" + at + "6:5: error: the target is empty\n" + at +
                           "6:5: note: the dialog suggests 'in.out'\n" + at + "5:5: error: the low end is empty\n" +
                           at + "3:5: error: the high end is empty\n" + at + "2:3: error: no peer is chosen\n" + at +
                           "2:3: error: the note asks a question\n" + "Gauge2.Wiring: 2 problem(s)\n" + at +
                           "13:5: error: a gauge cannot be its own peer\n" + at +
                           "8:3: error: the note asks a question\n");

    THostRun asJson = RunHost({"--package", package, "--json", "check", module, "Gauge2.Wiring"});
    EXPECT_EQ(asJson.ExitCode, 1) << asJson.Err;
    const json problem = json::parse(asJson.Out)["results"][0]["problems"][0];
    EXPECT_EQ(problem["text"], "a gauge cannot be its own peer");
    EXPECT_EQ(problem["line"], 13);
    EXPECT_EQ(problem["column"], 5);
    EXPECT_FALSE(problem.contains("suggestion")) << "a picked reference, stored: " << problem;
}

} // namespace
