// Unit DB: registers its classes on the first initialization.
#include "platform/packages/PlatformUnits.h"

namespace {
TUnitCounter Counter;
}

void DBInitialization() {
    if (Counter.Enter()) {
    }
}

void DBFinalization() {
    if (Counter.Leave()) {
    }
}
