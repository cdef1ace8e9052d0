// The host in real windows on a real X display with a window manager, run with the README's
// own command line and driven as a person drives it: the window is found by its title,
// activated and closed with the keys of the desktop.
#include "tests/host/HostProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <string>

namespace {

// The display the suite started for these tests.
std::string Display() {
    std::ifstream file(BRELT_XDISPLAY_FILE);
    std::string display;
    std::getline(file, display);
    return display;
}

// What a person does at the display: runs xdotool there, giving up after a while so that a
// window that never comes fails the test instead of hanging it.
int AtTheDisplay(const std::string& display, const std::string& xdotoolArgs) {
    const std::string command =
        "DISPLAY=" + display + " timeout 30 xdotool " + xdotoolArgs + " >/dev/null 2>&1";
    return std::system(command.c_str());
}

} // namespace

TEST(HostWindowTest, ThePlatformOptionOpensTheDialogAndStderrHoldsOnlyTheHostsLines) {
    const std::string display = Display();
    ASSERT_FALSE(display.empty()) << "no display at " << BRELT_XDISPLAY_FILE;
    TTempFolder folder;
    for (const char* name : {"Storage.dfm", "storage.db"})
        std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + name, folder.File(name));

    // The person waits for the dialog and closes it with the desktop's close key: nothing saved.
    std::future<int> person = std::async(std::launch::async, [&] {
        return AtTheDisplay(display, "search --sync --onlyvisible --name 'Database Storage Mapping' "
                                     "windowactivate --sync key --clearmodifiers alt+F4");
    });
    // As root in a container or under sudo, no runtime folder is named.
    const THostRun run =
        RunHost({"--platform", "qt", "edit", folder.File("Storage.dfm"), "Storage.FieldMapping"}, "",
                {"DISPLAY=" + display, "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"});
    EXPECT_EQ(person.get(), 0) << "the dialog appeared and could be closed";
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Storage.FieldMapping: not changed\n");
    EXPECT_EQ(run.Err, "") << "nothing but the host's own lines, and it had nothing to say";
}
