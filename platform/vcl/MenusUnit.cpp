/*
 * Hands the three creatable menu classes to a TUnitClasses object and forwards the unit's start
 * and end to it; TMenu, not creatable, is left out.
 */
#include "platform/vcl/MenusUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Menus.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TMainMenu::StaticClass(), TPopupMenu::StaticClass(), TMenuItem::StaticClass()};
});

} // namespace

void MenusInitialization() { Unit.Initialize(); }

void MenusFinalization() { Unit.Finalize(); }
