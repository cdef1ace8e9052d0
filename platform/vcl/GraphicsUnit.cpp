/*
 * Lists TFont as the unit's one class and forwards initialization and finalization to its
 * TUnitClasses object.
 */
#include "platform/vcl/GraphicsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Font.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TFont::StaticClass()}; });

} // namespace

void GraphicsInitialization() { Unit.Initialize(); }

void GraphicsFinalization() { Unit.Finalize(); }
