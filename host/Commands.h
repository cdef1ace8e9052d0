#pragma once
// The host's commands. Each returns the exit code (0 done, 1 check found problems) and raises
// an Exception for bad input, which main reports with exit code 2.
#include "host/CommandLine.h"
#include "host/HostPackages.h"

#include <iostream>

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out);
int RunInspectCommand(const THostOptions& options, std::ostream& out);
int RunCheckCommand(const THostOptions& options, std::ostream& out);
int RunEditCommand(const THostOptions& options, std::istream& scriptInput, std::ostream& out);
