#pragma once
// brelt-designer check PATH... [COMP.PROP]...: the problems each mapping's dialog lists when it
// opens, each where the module stores the value it is about, and the persistent fields that do
// not fit their databases; of one module (ModuleReport.h), or of every module of the folders and
// files given (ProjectCheck.h). The exit status is the first that applies of 2, 1, 3 and 0.
#include "host/commands/CommandLine.h"

#include <iostream>

int RunCheckCommand(const THostOptions& options, std::ostream& out);
