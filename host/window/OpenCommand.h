#pragma once
// brelt-designer open MODULE...: a designer window on each module, until the last one closes.
// A module that does not open ends the command before any window shows, with the reason.
#include "host/CommandLine.h"
#include "host/HostPackages.h"
#include "host/window/DesignerWindow.h"

#include <memory>
#include <vector>

int RunOpenCommand(const THostOptions& options, const THostPackages& packages);

// The windows of the command, not yet shown: one for each module named (once for a module named
// twice). The modules open together with those given beside them (--module), each read once, so
// that a reference of one window's module reaches the components another window edits.
std::vector<std::unique_ptr<TDesignerWindow>> OpenDesignerWindows(const THostOptions& options,
                                                                  const THostPackages& packages);
