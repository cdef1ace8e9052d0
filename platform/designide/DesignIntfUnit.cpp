// Unit DesignIntf: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void DesignIntfInitialization() {
    if (Counter.Enter()) {
    }
}

void DesignIntfFinalization() {
    if (Counter.Leave()) {
    }
}
