#pragma once
// brelt-designer edit MODULE COMP.PROP [--script FILE|-] [--output FILE]: the property's dialog,
// in a real window or played by a script, and the module saved when the dialog wrote it.
#include "host/commands/CommandLine.h"

#include <iostream>

int RunEditCommand(const THostOptions& options, std::istream& scriptInput, std::ostream& out);
