// Unit Graphics: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void GraphicsInitialization() {
    if (Counter.Enter()) {
    }
}

void GraphicsFinalization() {
    if (Counter.Leave()) {
    }
}
