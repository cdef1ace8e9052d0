// Unit Graphics: registers its classes on the first initialization.
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/Font.h"

namespace {
TUnitCounter Counter;
}

void GraphicsInitialization() {
    if (Counter.Enter())
        RegisterClasses({TFont::StaticClass()});
}

void GraphicsFinalization() {
    if (Counter.Leave())
        UnRegisterClass(TFont::StaticClass());
}
