#pragma once
// Unit BreltSplash: the pack's entry on the environment's splash screen and the pack's version.
// Its initialization adds the caption with the picture VEXASPLASH of the module's own resources,
// once per load of the module: the counter starts at 0, each initialization counts it down and
// each finalization counts it up, and only the initialization that finds it at 0 adds the
// entry. Without a splash-screen service it adds nothing (and reads no picture).
#include <string_view>

namespace BreltSplash {

// Two constants that must agree: the caption ends with the version.
inline constexpr char VexaPackVersion[] = "2.0.0.0";
inline constexpr char SplashCaption[] = "Vexa Brelt Pack for RAD Studio XE 2.0.0.0";
static_assert(std::string_view(SplashCaption).ends_with(VexaPackVersion));

inline constexpr char SplashBitmapName[] = "VEXASPLASH";

} // namespace BreltSplash

void BreltSplashInitialization();
void BreltSplashFinalization();

// The pack's version, "2.0.0.0", for any module that asks: exported under this plain name, so
// that a module that does not link the package finds it with dlsym.
extern "C" const char* GetVexaPackVersion();
