// Unit Forms: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void FormsInitialization() {
    if (Counter.Enter()) {
    }
}

void FormsFinalization() {
    if (Counter.Leave()) {
    }
}
