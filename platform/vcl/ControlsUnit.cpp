/*
 * Groups the three base control classes into one unit, whose initialization and finalization are
 * passed on to a shared TUnitClasses object.
 */
#include "platform/vcl/ControlsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/WinControl.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TControl::StaticClass(), TWinControl::StaticClass(), TGraphicControl::StaticClass()};
});

} // namespace

void ControlsInitialization() { Unit.Initialize(); }

void ControlsFinalization() { Unit.Finalize(); }
