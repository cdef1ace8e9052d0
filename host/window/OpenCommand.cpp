/*
 * Builds one designer window for each distinct module asked for, all on one shared module set,
 * then runs the Qt event loop until the windows are closed.
 */
#include "host/window/OpenCommand.h"

#include "host/ModuleSet.h"

#include <QApplication>

#include <algorithm>

std::vector<std::unique_ptr<TDesignerWindow>> OpenDesignerWindows(const THostOptions& options,
                                                                  const THostPackages& packages) {
    std::vector<std::unique_ptr<TDesignerWindow>> windows;
    if (options.Modules.empty())
        return windows;
    // Skipping the first module relies on the empty check above. Modules A and B with other module
    // C give a set led by A, with B and C beside it.
    std::vector<std::string> beside(options.Modules.begin() + 1, options.Modules.end());
    beside.insert(beside.end(), options.OtherModules.begin(), options.OtherModules.end());
    const auto modules = std::make_shared<TModuleSet>(options.Modules.front(), beside);
    std::vector<const TModuleDocument*> shown;
    for (const std::string& path : options.Modules) {
        TModuleDocument* document = modules->Find(path);
        if (document == nullptr)
            throw Exception(path + ": the module was not opened");
        // Two paths can lead to the same document, which then gets a single window.
        if (std::find(shown.begin(), shown.end(), document) != shown.end())
            continue;
        shown.push_back(document);
        auto window = std::make_unique<TDesignerWindow>(packages);
        window->SetOtherModules(options.OtherModules);
        window->Load(std::make_unique<TDesignSession>(modules, *document));
        windows.push_back(std::move(window));
    }
    return windows;
}

int RunOpenCommand(const THostOptions& options, const THostPackages& packages) {
    const std::vector<std::unique_ptr<TDesignerWindow>> windows = OpenDesignerWindows(options, packages);
    // The callbacks count this local down by reference, so it has to last as long as the event
    // loop below.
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
