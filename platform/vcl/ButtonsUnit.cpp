/*
 * Keeps TSpeedButton and TBitBtn in one file-local TUnitClasses, to which both functions below
 * forward.
 */
#include "platform/vcl/ButtonsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/SpeedButton.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TSpeedButton::StaticClass(), TBitBtn::StaticClass()}; });

} // namespace

void ButtonsInitialization() { Unit.Initialize(); }

void ButtonsFinalization() { Unit.Finalize(); }
