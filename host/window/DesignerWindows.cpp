#include "host/window/DesignerWindows.h"

#include "host/commands/LiveSettings.h"
#include "host/window/DesignerWindow.h"

#include <QApplication>

#include <memory>
#include <vector>

int RunDesignerWindows(const THostOptions& options, const THostPackages& packages) {
    std::vector<std::unique_ptr<TDesignerWindow>> windows;
    for (const std::string& module : options.Modules) {
        auto window = std::make_unique<TDesignerWindow>(packages);
        window->SetOtherModules(options.OtherModules);
        window->SetLiveSettings(LiveSettingsOf(options));
        window->Load(module);
        windows.push_back(std::move(window));
    }
    int open = 0;
    for (const auto& window : windows) {
        ++open;
        // The Qt backend keeps the application running when a dialog closes; the last
        // designer window to close ends it.
        window->OnClosed = [&open] {
            if (--open == 0)
                QApplication::quit();
        };
        window->show();
    }
    QApplication::exec();
    return 0;
}
