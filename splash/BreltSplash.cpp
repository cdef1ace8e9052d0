#include "splash/BreltSplash.h"

#include "platform/designide/SplashScreenServices.h"
#include "platform/rtl/ModuleList.h"
#include "platform/vcl/Bitmap.h"

#include <memory>

namespace {

// Signed: a second initialization without a finalization between takes it below -1.
int InitializationCounter = 0;

} // namespace

extern "C" const char* GetVexaPackVersion() { return BreltSplash::VexaPackVersion; }

void BreltSplashInitialization() {
    if (InitializationCounter-- != 0)
        return;
    if (SplashScreenServices == nullptr)
        return;
    // The bitmap goes when this scope ends, however it ends; the service has its own copy.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromResourceName(HInstance, BreltSplash::SplashBitmapName);
    SplashScreenServices->AddPluginBitmap(BreltSplash::SplashCaption, bitmap->Handle());
}

void BreltSplashFinalization() { ++InitializationCounter; }
