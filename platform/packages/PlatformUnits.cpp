#include "platform/packages/PlatformUnits.h"

#include <array>

namespace {

const std::array<TUnitEntry, 13> Units = {{
    {"SysInit", nullptr, nullptr},
    {"System", nullptr, nullptr},
    {"SysUtils", nullptr, nullptr},
    {"Classes", ClassesInitialization, ClassesFinalization},
    {"Graphics", GraphicsInitialization, GraphicsFinalization},
    {"Controls", ControlsInitialization, ControlsFinalization},
    {"StdCtrls", StdCtrlsInitialization, StdCtrlsFinalization},
    {"Forms", FormsInitialization, FormsFinalization},
    {"Dialogs", nullptr, nullptr},
    {"DB", DBInitialization, DBFinalization},
    {"DesignIntf", DesignIntfInitialization, DesignIntfFinalization},
    {"DesignEditors", nullptr, nullptr},
    {"ToolsAPI", nullptr, nullptr},
}};

} // namespace

std::span<const TUnitEntry> PlatformUnits() { return Units; }

void InitPlatform() { InitializeUnits(PlatformUnits()); }

void DonePlatform() { FinalizeUnits(PlatformUnits()); }
