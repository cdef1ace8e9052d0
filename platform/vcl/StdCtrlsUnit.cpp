/*
 * Ties the standard control classes to one unit object, on which the initialization and
 * finalization functions act.
 */
#include "platform/vcl/StdCtrlsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ButtonControl.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"

namespace {

// The list comes from a function, not a ready vector, so the unit object can be constructed
// without first calling StaticClass on each class.
TUnitClasses Unit([] {
    return std::vector<TClass>{TGroupBox::StaticClass(), TLabel::StaticClass(),       TButton::StaticClass(),
                               TComboBox::StaticClass(), TEdit::StaticClass(),        TMemo::StaticClass(),
                               TCheckBox::StaticClass(), TRadioButton::StaticClass(), TListBox::StaticClass()};
});

} // namespace

void StdCtrlsInitialization() { Unit.Initialize(); }

void StdCtrlsFinalization() { Unit.Finalize(); }
