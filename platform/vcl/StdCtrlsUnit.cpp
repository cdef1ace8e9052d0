// Unit StdCtrls: registers its classes on the first initialization.
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"

namespace {
TUnitCounter Counter;
}

void StdCtrlsInitialization() {
    if (Counter.Enter())
        RegisterClasses({TGroupBox::StaticClass(), TLabel::StaticClass(), TButton::StaticClass(),
                         TComboBox::StaticClass()});
}

void StdCtrlsFinalization() {
    if (Counter.Leave())
        for (TClass cls : {TGroupBox::StaticClass(), TLabel::StaticClass(), TButton::StaticClass(),
                           TComboBox::StaticClass()})
            UnRegisterClass(cls);
}
