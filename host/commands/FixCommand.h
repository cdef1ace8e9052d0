#pragma once
// brelt-designer fix PATH...: for every property with a dialog of every module of the folders
// and files given (found as check finds them, ProjectModules.h, and each fixed by a worker
// process as check checks them), what "OK" on its untouched dialog writes, its suggestions for
// the roles the module leaves empty, saved as edit saves (only the lines of changed values
// change, all at once, nothing written when nothing changed), without a window. A property
// whose dialog, opened again on what it wrote, still lists problems is left unsaved and
// reported, its problems as notes at their places. With --dry-run the changes are printed as a
// unified diff (UnifiedDiff.h) of each module's text, and nothing is written.
//
// Exit status: 0 when every property was fixed or had nothing to fix, 1 when one was left
// unsaved, 2 for bad input (a module that cannot be read among them); the first of 2, 1 wins.
#include "host/commands/CommandLine.h"

#include <ostream>

int RunFixCommand(const THostOptions& options, std::ostream& out);
