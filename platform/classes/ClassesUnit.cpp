/*
 * Both entry points drive one static TUnitClasses, which is given a function that lists TComponent
 * and TDataModule.
 */
#include "platform/classes/ClassesUnit.h"

#include "platform/classes/Component.h"
#include "platform/classes/DataModule.h"
#include "platform/classes/UnitClasses.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TComponent::StaticClass(), TDataModule::StaticClass()}; });

} // namespace

void ClassesInitialization() { Unit.Initialize(); }

void ClassesFinalization() { Unit.Finalize(); }
