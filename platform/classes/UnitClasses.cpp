/*
 * Registers a unit's classes in list order and drops them backwards, acting only when the counter
 * reports first entry or last exit.
 */
#include "platform/classes/UnitClasses.h"

#include "platform/classes/ClassRegistry.h"

void TUnitClasses::Initialize() {
    if (FCounter.Enter())
        for (TClass cls : FClasses())
            RegisterClass(cls);
}

void TUnitClasses::Finalize() {
    if (FCounter.Leave()) {
        const std::vector<TClass> classes = FClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            UnRegisterClass(*it);
    }
}
