#include "host/window/DesignerWindows.h"

#include "host/commands/LiveSettings.h"
#include "host/window/DesignerWindow.h"

#include "platform/rtl/AtomicFile.h"

#include <QApplication>
#include <QBuffer>
#include <QPixmap>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace {

// The window as it is laid out and drawn, as a PNG file written all at once.
void SaveScreenshot(TDesignerWindow& window, const std::string& path) {
    window.show();
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        throw Exception(path + ": the window's picture could not be made");
    SaveTextFileAtomically(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

int RunDesignerWindows(const THostOptions& options, const THostPackages& packages) {
    std::vector<std::unique_ptr<TDesignerWindow>> windows;
    // The modules opened last, kept with the person's settings ($XDG_CONFIG_HOME); a picture
    // taken for the documentation is no opening of the person's.
    const QString settings = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const std::string recent = settings.isEmpty() || !options.Screenshot.empty()
                                   ? std::string()
                                   : (settings + "/brelt-designer/recent-modules").toStdString();
    for (const std::string& module : options.Modules) {
        auto window = std::make_unique<TDesignerWindow>(packages);
        window->SetRecentModulesFile(recent);
        window->SetOtherModules(options.OtherModules);
        window->SetLiveSettings(LiveSettingsOf(options));
        window->Load(module);
        if (options.View != TDesignerView::Kept)
            window->Views()->Show(options.View == TDesignerView::Tree ? TShownView::Tree : TShownView::Design, false);
        if (!options.Select.empty()) {
            for (const std::string& name : options.Select)
                if (window->Session()->Document().FindComponent(name) == nullptr)
                    throw Exception(module + ": --select names no component of the module: " + name);
            window->SelectComponents(options.Select);
        }
        windows.push_back(std::move(window));
    }
    if (!options.Screenshot.empty()) {
        SaveScreenshot(*windows.front(), options.Screenshot);
        return 0;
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
