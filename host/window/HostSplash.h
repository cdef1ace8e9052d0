#pragma once
// With real windows, the host shows the splash screen while it starts: each package's entries
// are gathered as it is loaded, and the window comes up once they are all in, whole and
// centred, and stays while the module opens, until the first dialog is shown.
#include "host/commands/HostPackages.h"

#include <memory>

class TQtSplashScreen;

class THostSplash {
public:
    THostSplash();
    ~THostSplash();
    // Takes in the entries added since the last call.
    void Update(const THostPackages& packages);
    void Show();
    void Hide();

private:
    std::unique_ptr<TQtSplashScreen> FWindow;
    std::size_t FShown = 0;
};
