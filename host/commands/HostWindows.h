#pragma once
// What only real windows need (the toolkit's widget set, the splash screen, the designer
// window) lives in a library of its own beside the program, which the host loads when a
// command needs a window: open, and edit without a script. check, inspect, scripted edits,
// conversions and --help start without mapping the toolkit and the many libraries it brings,
// which took most of the start of every command.
//
//   IHostWindows& windows = LoadHostWindows(argv[0]);  // Exception naming the library and why
//   if (windows.DisplayAvailable()) SetWidgetSet(windows.CreateWidgetSet(argc, argv));
//
// The library stays loaded until the process ends, as the toolkit does not go down and come
// back. It includes this header only; the host includes no toolkit header.
#include "host/commands/CommandLine.h"
#include "host/commands/HostPackages.h"
#include "platform/vcl/WidgetSet.h"

#include <memory>

// The splash screen: each package's entries gathered as it is loaded, the window shown once
// they are all in, until the first dialog is shown.
class IHostSplash {
public:
    virtual ~IHostSplash() = default;
    // Takes in the entries added since the last call.
    virtual void Update(const THostPackages& packages) = 0;
    virtual void Show() = 0;
};

class IHostWindows {
public:
    // A display the toolkit can use (QT_QPA_PLATFORM chooses one, or an X11 or Wayland display
    // is set): the toolkit ends a process that finds none.
    virtual bool DisplayAvailable() = 0;
    // The toolkit keeps argc and argv: they must outlive the widget set.
    virtual std::unique_ptr<TWidgetSet> CreateWidgetSet(int& argc, char** argv) = 0;
    virtual std::unique_ptr<IHostSplash> CreateSplash() = 0;
    // brelt-designer open: a designer window on each module, until the last one closes.
    virtual int RunOpen(const THostOptions& options, const THostPackages& packages) = 0;

protected:
    ~IHostWindows() = default;
};

// The library's one entry, by this name: the windows of the process.
extern "C" IHostWindows* BreltHostWindows();
using THostWindowsEntry = IHostWindows* (*)();
constexpr const char* HostWindowsEntryName = "BreltHostWindows";
constexpr const char* HostWindowsLibraryName = "libbreltdesignerwindows.so";

// Loads the library from the program's own folder the first time; raises an Exception naming
// the library and the loader's reason when it cannot be loaded.
IHostWindows& LoadHostWindows(const char* argv0);

// The windows a command needs: open's designer window and edit's dialog without a script, by
// default when there is a display, or when asked for; null for scripts, check and the listing
// commands, which never load the windows' library. Raises EUsageError when the command needs
// windows that the options or the machine do not allow.
IHostWindows* WindowsForCommand(const THostOptions& options, const char* argv0);
