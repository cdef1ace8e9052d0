// Unit Classes: registers the component classes that descriptions may name directly.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void ClassesInitialization() {
    if (Counter.Enter())
        RegisterClasses({TComponent::StaticClass()});
}

void ClassesFinalization() {
    if (Counter.Leave())
        UnRegisterClass(TComponent::StaticClass());
}
