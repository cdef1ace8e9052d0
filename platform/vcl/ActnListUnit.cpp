#include "platform/vcl/ActnListUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TActionList::StaticClass(), TAction::StaticClass()}; });

} // namespace

void ActnListInitialization() { Unit.Initialize(); }

void ActnListFinalization() { Unit.Finalize(); }
