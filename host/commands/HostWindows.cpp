/*
 * Decides whether a command gets windows and maps their library only when it does.
 * WindowsForCommand weighs the command, the platform choice and the script, and turns to
 * LoadHostWindows once a window is really needed. The loaded windows are kept for the whole
 * process, so later calls return the same object.
 */
#include "host/commands/HostWindows.h"

#include "platform/rtl/Exception.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

IHostWindows& LoadHostWindows(const char* argv0) {
    // Set only after everything below has succeeded, so a call that threw leaves it null and the
    // next call tries again.
    static IHostWindows* loaded = nullptr;
    if (loaded != nullptr)
        return *loaded;
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        self = std::filesystem::absolute(argv0);
    const std::string file = (self.parent_path() / HostWindowsLibraryName).string();
    // Never closed: the toolkit it maps does not go down and come back within a process.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror describes the latest failure and clears it, so it is read once, before any other dl
    // call.
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw Exception(file + ": the windows cannot be loaded (" + (reason != nullptr ? reason : "no reason given") +
                        ")");
    }
    auto entry = reinterpret_cast<THostWindowsEntry>(dlsym(handle, HostWindowsEntryName));
    if (entry == nullptr || entry() == nullptr)
        throw Exception(file + ": the library has no " + HostWindowsEntryName);
    loaded = entry();
    return *loaded;
}

IHostWindows* WindowsForCommand(const THostOptions& options, const char* argv0) {
    IHostWindows* windows = nullptr;
    // Besides answering, this sets windows, which the returns below rely on being non-null once it
    // has been called.
    const auto displayAvailable = [&] {
        windows = &LoadHostWindows(argv0);
        return windows->DisplayAvailable();
    };
    if (options.Command == THostCommand::Open) {
        if (options.Platform == TPlatformChoice::Memory)
            throw EUsageError("the designer window needs real windows; leave out --platform memory");
        // A picture needs no display: the toolkit draws the window offscreen as it would on one.
        if (!options.Screenshot.empty() && !LoadHostWindows(argv0).DisplayAvailable())
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Asked after the offscreen platform may have been set above, so that a screenshot is
        // judged by that setting.
        if (!displayAvailable())
            throw EUsageError(
                "there is no display: the designer window needs one (check and edit --script work without)");
        return windows;
    }
    const bool interactive = options.Command == THostCommand::Edit && options.Script.empty();
    // Checked before the return for commands without windows, where an explicit --platform qt
    // beside a script would otherwise be ignored without a word.
    if (options.Platform == TPlatformChoice::Qt && !options.Script.empty())
        throw EUsageError("a script plays the dialog on the memory peer; leave out --platform qt");
    if (!interactive)
        return nullptr;
    if (options.Platform == TPlatformChoice::Memory)
        throw EUsageError("edit on the memory peer needs --script FILE (or - for standard input)");
    // Only edit without a script gets here. The reason given depends on whether the user asked for
    // real windows or got them by default.
    if (!displayAvailable())
        throw EUsageError(options.Platform == TPlatformChoice::Qt
                              ? "--platform qt needs a display"
                              : "there is no display: edit needs --script FILE (or - for standard input)");
    return windows;
}
