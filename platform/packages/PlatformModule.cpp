// The platform library's own entry in the module list. It carries no resources.
#include "platform/packages/ModuleList.h"

BRELT_MODULE_ENTRY(nullptr)
