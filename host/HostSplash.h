#pragma once
// With real windows, the host shows the splash screen while its packages load: the window
// comes up first, and each entry that a package's initialization added is shown as soon as
// that package is loaded. It goes when the first dialog opens.
#include "host/HostPackages.h"

#include <memory>

class TQtSplashScreen;

class THostSplash {
public:
    THostSplash();
    ~THostSplash();
    // Shows the entries added since the last call.
    void Update(const THostPackages& packages);
    void Hide();

private:
    std::unique_ptr<TQtSplashScreen> FWindow;
    std::size_t FShown = 0;
};
