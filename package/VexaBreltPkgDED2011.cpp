// The package unit: the module's entry point, which records HInstance and enters the module
// with its resources into the module list. It initializes no unit.
#include "platform/packages/ModuleList.h"

const TResourceEntry* PackageResources();

BRELT_MODULE_ENTRY(PackageResources())
