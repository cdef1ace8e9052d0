// The whole edit of the example module in real windows, through the host's own edit command,
// saves the same file as the example script does when the built program plays it.
#include "host/commands/EditCommand.h"
#include "host/commands/HostPackages.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"
#include "tests/support/QtTestSupport.h"

#include <QTimer>

#include <sstream>

TEST(ExampleEditTest, TheGuiEditSavesWhatTheScriptedEditSaves) {
    TTempFolder folder;
    for (const char* name : {"Storage.dfm", "storage.db", "edit-example.script"})
        std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + name, folder.File(name));

    THostRun scripted = RunHost({"edit", folder.File("Storage.dfm"), "Storage.FieldMapping", "--script",
                                 folder.File("edit-example.script"), "--output", folder.File("Scripted.dfm")});
    ASSERT_EQ(scripted.ExitCode, 0) << scripted.Err;

    InitPlatform();
    {
        THostPackages packages;
        packages.Load(std::filesystem::path(BRELT_DESIGNER_PATH).parent_path() / "VexaBreltPkgDED2011.bpl");
        THostOptions options;
        options.Command = THostCommand::Edit;
        options.Module = folder.File("Storage.dfm");
        options.Properties = {"Storage.FieldMapping"};
        options.Output = folder.File("ByHand.dfm");

        // What the script does, done by a person: Validate (the box answered OK), the path
        // typed into its box, OK.
        TMessageBoxAnswerer person({QStringLiteral("OK")});
        bool reached = false;
        QTimer::singleShot(0, [&] { FixTheExampleMappingByHand(reached); });
        std::istringstream noScript;
        std::ostringstream out;
        EXPECT_EQ(RunEditCommand(options, noScript, out), 0);
        EXPECT_TRUE(reached);
        EXPECT_EQ(out.str(), "Storage.FieldMapping: saved to " + options.Output + "\n");
        ASSERT_EQ(person.Seen().size(), 1u) << "Validate showed the problems";
        EXPECT_EQ(person.Seen()[0].Text.toStdString(), "Field Item Path not found in DataSet Items \n");
    }
    DonePlatform();
    ExpectNoPendingError();
    EXPECT_EQ(folder.Read("ByHand.dfm"), folder.Read("Scripted.dfm"));
    EXPECT_NE(folder.Read("ByHand.dfm"), folder.Read("Storage.dfm"));
}
