// Unit Controls: registers its classes on the first initialization.
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/WinControl.h"

namespace {
TUnitCounter Counter;
}

void ControlsInitialization() {
    if (Counter.Enter())
        RegisterClasses({TControl::StaticClass(), TWinControl::StaticClass(), TGraphicControl::StaticClass()});
}

void ControlsFinalization() {
    if (Counter.Leave())
        for (TClass cls : {TControl::StaticClass(), TWinControl::StaticClass(), TGraphicControl::StaticClass()})
            UnRegisterClass(cls);
}
