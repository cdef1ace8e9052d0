// Unit Controls: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void ControlsInitialization() {
    if (Counter.Enter()) {
    }
}

void ControlsFinalization() {
    if (Counter.Leave()) {
    }
}
