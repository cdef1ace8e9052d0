/*
 * Feeds the packages' splash entries to one Qt splash window, with FShown remembering how far into
 * the list earlier updates came.
 */
#include "host/window/HostSplash.h"

#include "platform/vcl/qt/QtSplashScreen.h"

THostSplash::THostSplash() : FWindow(std::make_unique<TQtSplashScreen>("Brelt designer")) {}

THostSplash::~THostSplash() = default;

void THostSplash::Update(const THostPackages& packages) {
    const auto& entries = packages.Splash().Entries();
    for (; FShown < entries.size(); ++FShown) {
        const TSplashEntry& entry = entries[FShown];
        // An entry without a picture is passed over for good.
        if (entry.Picture.Width > 0)
            FWindow->AddEntry(entry.Caption, entry.Picture);
    }
}

void THostSplash::Show() { FWindow->Show(); }

void THostSplash::Hide() { FWindow->Hide(); }
