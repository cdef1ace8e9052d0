#pragma once
// brelt-designer packages: what the loaded packages are and what they registered. Each command
// returns its exit code and raises an Exception for bad input, which main reports with exit code 2.
#include "host/commands/CommandLine.h"
#include "host/commands/HostPackages.h"

#include <iostream>

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out);
