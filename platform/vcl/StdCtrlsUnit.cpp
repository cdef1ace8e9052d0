/*
 * Ties the four control classes listed here to one file-wide object, which both functions act on,
 * so that its initialization and finalization calls must pair up.
 */
#include "platform/vcl/StdCtrlsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TGroupBox::StaticClass(), TLabel::StaticClass(), TButton::StaticClass(),
                               TComboBox::StaticClass()};
});

} // namespace

void StdCtrlsInitialization() { Unit.Initialize(); }

void StdCtrlsFinalization() { Unit.Finalize(); }
