/*
 * Hands out BRELT_VERSION, so that callers need only a function.
 */
#include "host/output/ProgramVersion.h"

std::string_view ProgramVersion() { return BRELT_VERSION; }
