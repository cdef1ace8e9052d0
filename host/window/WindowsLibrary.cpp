// The library of the host's real windows (HostWindows.h): the Qt widget set, the splash screen
// and the designer window, loaded only by a command that shows a window.
#include "host/commands/HostWindows.h"
#include "host/window/DesignerWindows.h"
#include "host/window/HostSplash.h"
#include "platform/vcl/qt/QtWidgetSet.h"

namespace {

class TSplash final : public IHostSplash {
public:
    void Update(const THostPackages& packages) override { FSplash.Update(packages); }
    void Show() override { FSplash.Show(); }

private:
    THostSplash FSplash;
};

class TQtHostWindows final : public IHostWindows {
public:
    bool DisplayAvailable() override { return QtDisplayAvailable(); }
    std::unique_ptr<TWidgetSet> CreateWidgetSet(int& argc, char** argv) override {
        return CreateQtWidgetSet(argc, argv);
    }
    std::unique_ptr<IHostSplash> CreateSplash() override { return std::make_unique<TSplash>(); }
    int RunOpen(const THostOptions& options, const THostPackages& packages) override {
        return RunDesignerWindows(options, packages);
    }
};

} // namespace

extern "C" IHostWindows* BreltHostWindows() {
    static TQtHostWindows windows;
    return &windows;
}
