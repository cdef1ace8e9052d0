// Unit Forms: registers its classes on the first initialization.
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/Form.h"

namespace {
TUnitCounter Counter;
}

void FormsInitialization() {
    if (Counter.Enter())
        RegisterClasses({TCustomForm::StaticClass(), TForm::StaticClass()});
}

void FormsFinalization() {
    if (Counter.Leave()) {
        UnRegisterClass(TForm::StaticClass());
        UnRegisterClass(TCustomForm::StaticClass());
    }
}
