// The run-time package's entry in the module list.
#include "platform/packages/ModuleList.h"

BRELT_MODULE_ENTRY(nullptr)
