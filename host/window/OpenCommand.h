#pragma once
// brelt-designer open MODULE...: a designer window on each module, until the last one closes.
// A module that does not open ends the command before any window shows, with the reason.
#include "host/CommandLine.h"
#include "host/HostPackages.h"

int RunOpenCommand(const THostOptions& options, const THostPackages& packages);
