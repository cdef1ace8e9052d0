#pragma once
// The run-time package's unit: its initialization registers the storage component and the
// mapping classes, so that module descriptions can name them.
#include "platform/rtl/UnitTable.h"

void BreltWebDavStorageInitialization();
void BreltWebDavStorageFinalization();

// Its entry in the unit tables of the run-time package and of the design package, which
// requires it.
constexpr TUnitEntry StorageUnit{"BreltWebDavStorage", BreltWebDavStorageInitialization,
                                 BreltWebDavStorageFinalization};
