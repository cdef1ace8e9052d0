// brelt-designer: the environment on Linux. It loads design packages as the environment
// would, opens module files, and checks or edits the properties that the packages' editors
// serve. Bad input ends it with one line on stderr and exit code 2, and no file written.
#include "host/Commands.h"
#include "host/ConvertCommand.h"
#include "host/HostPackages.h"
#include "host/HostWindows.h"
#include "host/RuntimeFolder.h"
#include "host/StandardOutput.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/MessageText.h"

#include <iostream>
#include <memory>
#include <new>

namespace {

// Real windows serve an edit without script: by default when there is a display, or when
// asked for. Scripts, check and the listing commands use the memory peer, and never load the
// windows' library. Returns the windows when the command needs them, else null.
IHostWindows* RealWindows(const THostOptions& options, const char* argv0) {
    IHostWindows* windows = nullptr;
    const auto displayAvailable = [&] {
        windows = &LoadHostWindows(argv0);
        return windows->DisplayAvailable();
    };
    if (options.Command == THostCommand::Open) {
        if (options.Platform == TPlatformChoice::Memory)
            throw EUsageError("the designer window needs real windows; leave out --platform memory");
        if (!displayAvailable())
            throw EUsageError(
                "there is no display: the designer window needs one (check and edit --script work without)");
        return windows;
    }
    const bool interactive = options.Command == THostCommand::Edit && options.Script.empty();
    if (options.Platform == TPlatformChoice::Qt && !options.Script.empty())
        throw EUsageError("a script plays the dialog on the memory peer; leave out --platform qt");
    if (!interactive)
        return nullptr;
    if (options.Platform == TPlatformChoice::Memory)
        throw EUsageError("edit on the memory peer needs --script FILE (or - for standard input)");
    if (!displayAvailable())
        throw EUsageError(options.Platform == TPlatformChoice::Qt
                              ? "--platform qt needs a display"
                              : "there is no display: edit needs --script FILE (or - for standard input)");
    return windows;
}

int Run(const THostOptions& options, char** argv) {
    IHostWindows* const windows = RealWindows(options, argv[0]);
    // The toolkit sees none of the host's arguments: it would take --platform, and others of
    // ours, as its own options. It keeps the count and the vector, so they live as long as it.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    std::unique_ptr<TPrivateRuntimeFolder> runtimeFolder;
    if (windows != nullptr) {
        runtimeFolder = std::make_unique<TPrivateRuntimeFolder>();
        SetWidgetSet(windows->CreateWidgetSet(toolkitArgc, toolkitArgv));
    }
    // Qt goes down last, after every window and every package.
    struct TWidgetSetReset {
        bool Active;
        ~TWidgetSetReset() {
            if (Active)
                SetWidgetSet(nullptr);
        }
    } reset{windows != nullptr};

    // A conversion needs no package.
    if (options.Command == THostCommand::Convert)
        return RunConvertCommand(options, std::cout);

    int exitCode = 0;
    {
        std::unique_ptr<IHostSplash> splash = windows != nullptr ? windows->CreateSplash() : nullptr;
        THostPackages packages;
        std::vector<std::string> files = options.Packages;
        if (files.empty())
            files.push_back(DefaultPackagePath(argv[0]));
        for (const std::string& file : files) {
            packages.Load(file);
            if (splash)
                splash->Update(packages);
        }
        // The splash comes up once its entries are all in, and goes when the dialog shows.
        if (splash)
            splash->Show();
        switch (options.Command) {
        case THostCommand::Packages:
            exitCode = RunPackagesCommand(options, packages, std::cout);
            break;
        case THostCommand::Inspect:
            exitCode = RunInspectCommand(options, std::cout);
            break;
        case THostCommand::Check:
            exitCode = RunCheckCommand(options, std::cout);
            break;
        case THostCommand::Edit:
            exitCode = RunEditCommand(options, std::cin, std::cout);
            break;
        case THostCommand::Open:
            exitCode = windows->RunOpen(options, packages);
            break;
        case THostCommand::Convert:
        case THostCommand::Help:
            break;
        }
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    THostOptions options;
    try {
        options = ParseCommandLine(args);
    } catch (const EUsageError& e) {
        std::cerr << "brelt-designer: " << OneLineMessage(e.Message) << "\n" << UsageText();
        return 2;
    }
    // A message is one line, whatever bytes the file or the dialog put into it.
    const auto fail = [](const std::string& message) {
        std::cout.flush();
        std::cerr << "brelt-designer: " << OneLineMessage(message) << "\n";
        return 2;
    };
    if (options.Command == THostCommand::Help) {
        std::cout << UsageText();
        try {
            FlushStandardOutput(std::cout);
        } catch (const Exception& e) {
            return fail(e.Message);
        }
        return 0;
    }

    InitPlatform();
    int exitCode = 2;
    try {
        exitCode = Run(options, argv);
        FlushStandardOutput(std::cout);
    } catch (const Exception& e) {
        exitCode = fail(e.Message);
    } catch (const std::bad_alloc&) {
        exitCode = fail("out of memory");
    } catch (const std::exception& e) {
        exitCode = fail(e.what());
    }
    DonePlatform();
    return exitCode;
}
