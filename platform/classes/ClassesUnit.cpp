// Unit Classes: registers the component classes that descriptions may name directly.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"
#include "platform/classes/DataModule.h"
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void ClassesInitialization() {
    if (Counter.Enter())
        RegisterClasses({TComponent::StaticClass(), TDataModule::StaticClass()});
}

void ClassesFinalization() {
    if (Counter.Leave()) {
        UnRegisterClass(TDataModule::StaticClass());
        UnRegisterClass(TComponent::StaticClass());
    }
}
