#pragma once
// brelt-designer convert MODULE --to text|binary [--output FILE]: a form file in either format,
// written in the one asked for, the text laid out as the environment lays out its own and the
// binary as the environment saves it. The output file is replaced all at once; without one the
// result goes to standard output. It needs no package: any form file converts.
#include "host/commands/CommandLine.h"

#include <iostream>

int RunConvertCommand(const THostOptions& options, std::ostream& out);
