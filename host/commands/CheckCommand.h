#pragma once
// brelt-designer check MODULE [COMP.PROP]...: the problems each mapping's dialog lists when it
// opens, each where the module stores the value it is about; exit code 1 when there is one.
#include "host/commands/CommandLine.h"

#include <iostream>

int RunCheckCommand(const THostOptions& options, std::ostream& out);
