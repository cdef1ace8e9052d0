/*
 * Ties the draw grid and string grid classes to one unit's initialization and finalization calls.
 */
#include "platform/vcl/GridsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Grid.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TDrawGrid::StaticClass(), TStringGrid::StaticClass()}; });

} // namespace

void GridsInitialization() { Unit.Initialize(); }

void GridsFinalization() { Unit.Finalize(); }
