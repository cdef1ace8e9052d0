#pragma once
// The designer windows of brelt-designer open: one on each module, until the last one closes.
// A module that does not open ends the command before any window shows, with the reason.
#include "host/commands/CommandLine.h"
#include "host/commands/HostPackages.h"

int RunDesignerWindows(const THostOptions& options, const THostPackages& packages);
