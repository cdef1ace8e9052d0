// The host in real windows on a real X display with a window manager, run with the README's
// own command line and driven as a person drives it: the window is found by its title,
// activated and closed with the keys of the desktop.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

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
    const std::string command = "DISPLAY=" + display + " timeout 30 xdotool " + xdotoolArgs + " >/dev/null 2>&1";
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
    // On a busy machine the key can come before the window manager has given the dialog the
    // focus, so the person tries again while the dialog is still there; a dialog that never
    // goes is ended, so that the test fails instead of hanging.
    std::future<int> person = std::async(std::launch::async, [&] {
        const std::string dialog = "--onlyvisible --name 'Database Storage Mapping'";
        for (int press = 0; press < 3; ++press) {
            AtTheDisplay(display, "search --sync " + dialog + " windowactivate --sync key --clearmodifiers alt+F4");
            // A host built with the sanitizers takes its time to close the dialog.
            for (int wait = 0; wait < 20; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (AtTheDisplay(display, "search " + dialog) != 0)
                    return 0;
            }
        }
        std::system(("pkill -f '" + folder.File("Storage.dfm") + "'").c_str());
        return 1;
    });
    // As root in a container or under sudo, no runtime folder is named.
    std::vector<std::string> environment{"DISPLAY=" + display, "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"};
    // Under AddressSanitizer, strict string checks take the X keyboard library's bounded
    // strndup of a keymap name for an overflow; every other check stays on.
    // And the desktop bus library that Qt's X platform opens keeps a buffer to the end, which
    // is the system's, not the host's.
    if (const char* asan = std::getenv("ASAN_OPTIONS")) {
        environment.push_back(std::string("ASAN_OPTIONS=") + asan + ":strict_string_checks=0");
        folder.Write("system-leaks.supp", "leak:libdbus-1.so\n");
        const char* lsan = std::getenv("LSAN_OPTIONS");
        environment.push_back(std::string("LSAN_OPTIONS=") + (lsan != nullptr ? std::string(lsan) + ":" : "") +
                              "print_suppressions=0:suppressions=" + folder.File("system-leaks.supp"));
    }
    const THostRun run =
        RunHost({"--platform", "qt", "edit", folder.File("Storage.dfm"), "Storage.FieldMapping"}, "", environment);
    EXPECT_EQ(person.get(), 0) << "the dialog appeared and could be closed";
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "Storage.FieldMapping: not changed\n");
    EXPECT_EQ(run.Err, "") << "nothing but the host's own lines, and it had nothing to say";
}
