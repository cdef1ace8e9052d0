// The platform library's own entry in the module list. It carries no resources.
#include "platform/rtl/ModuleList.h"

BRELT_MODULE_ENTRY(nullptr)
