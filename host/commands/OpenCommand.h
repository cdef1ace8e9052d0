#pragma once
// brelt-designer open MODULE...: a designer window on each module, until the last one closes.
// The windows live in the library of real windows (HostWindows.h), which the command reaches
// only through its interface.
#include "host/commands/CommandLine.h"
#include "host/commands/HostPackages.h"
#include "host/commands/HostWindows.h"

int RunOpenCommand(const THostOptions& options, const THostPackages& packages, IHostWindows& windows);
