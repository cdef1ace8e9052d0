// Unit StdCtrls: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void StdCtrlsInitialization() {
    if (Counter.Enter()) {
    }
}

void StdCtrlsFinalization() {
    if (Counter.Leave()) {
    }
}
