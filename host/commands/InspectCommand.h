#pragma once
// brelt-designer inspect MODULE: the module's components, known or not, the values it keeps as
// written, its datasets with their fields and where they came from, and the editors of each
// property; as text or as JSON, written as it is found.
#include "host/commands/CommandLine.h"

#include <iostream>

int RunInspectCommand(const THostOptions& options, std::ostream& out);
