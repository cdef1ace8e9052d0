// brelt-designer: the environment on Linux. It loads design packages as the environment
// would, opens module files, and checks or edits the properties that the packages' editors
// serve. Bad input ends it with one line on stderr and exit code 2, and no file written.
#include "host/RuntimeFolder.h"
#include "host/commands/CheckCommand.h"
#include "host/commands/ConvertCommand.h"
#include "host/commands/EditCommand.h"
#include "host/commands/ErrorOutput.h"
#include "host/commands/FixCommand.h"
#include "host/commands/HelpText.h"
#include "host/commands/HostPackages.h"
#include "host/commands/HostWindows.h"
#include "host/commands/InspectCommand.h"
#include "host/commands/OpenCommand.h"
#include "host/commands/PackagesCommand.h"
#include "host/output/Place.h"
#include "host/output/StandardOutput.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/MessageText.h"

#include <iostream>
#include <memory>
#include <new>

namespace {

int Run(const THostOptions& options, char** argv) {
    IHostWindows* const windows = WindowsForCommand(options, argv[0]);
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
        // A picture of the window is taken without the splash screen, which would only delay it.
        std::unique_ptr<IHostSplash> splash =
            windows != nullptr && options.Screenshot.empty() ? windows->CreateSplash() : nullptr;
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
            exitCode = RunOpenCommand(options, packages, *windows);
            break;
        case THostCommand::Fix:
            exitCode = RunFixCommand(options, std::cout);
            break;
        case THostCommand::Convert:
        case THostCommand::Help:
        case THostCommand::Version:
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
        std::cerr << "brelt-designer: " << OneLineMessage(e.Message) << "\n" << UsageHint();
        return 2;
    }
    // A message is one line, whatever bytes the file or the dialog put into it. An error at a
    // place in a file is written as compilers write theirs, the line that editors and build
    // logs read; any other names the program.
    const auto fail = [](const std::string& message, const std::exception* error = nullptr) {
        std::cout.flush();
        if (const auto* placed = dynamic_cast<const EPlacedError*>(error)) {
            TPlace place = PlaceOf(*placed);
            place.File = OneLineMessage(place.File);
            std::cerr << PlacedMessage(place, TSeverity::Error, OneLineMessage(placed->Reason), UseColour(std::cerr))
                      << "\n";
        } else {
            std::cerr << "brelt-designer: " << OneLineMessage(message) << "\n";
        }
        return 2;
    };
    if (options.Command == THostCommand::Help || options.Command == THostCommand::Version) {
        try {
            WriteStandardOutput(std::cout, options.Command == THostCommand::Help ? HelpText(options.HelpOf)
                                                                                 : VersionText() + "\n");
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
        WriteErrorAsAsked(options, e, std::cout);
        exitCode = fail(e.Message, &e);
    } catch (const std::bad_alloc&) {
        exitCode = fail("out of memory");
    } catch (const std::exception& e) {
        WriteErrorAsAsked(options, e, std::cout);
        exitCode = fail(e.what());
    }
    DonePlatform();
    return exitCode;
}
