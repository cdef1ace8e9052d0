#pragma once
// check PATH...: every module file of the folders and files given (ProjectModules.h), each
// checked as check of that one module checks it (ModuleCheck.h), by worker processes forked from
// this one once its packages are loaded, -j of them at once, as many as the processors the
// program may use by default. What they find is written as one worker would write it, whatever
// their number: by module, in path order, as each and those before it are done.
//
// A module with nothing to report is only counted. A module that cannot be read, or whose worker
// crashed or was killed, is an error in the list (FILE: error: REASON) and the run goes on. The
// text ends with a summary line (12 modules, 3 mappings: 2 errors in 1 module, 1 module not read);
// JSON is one document of the modules listed and the summary, SARIF one log, github one
// annotation a problem. Folders in which no module file is found at all are bad input, as a run
// that checks nothing is no pass. The exit status is the worst of the modules' (2 before 1 before 3).
#include "host/commands/CommandLine.h"

#include <ostream>

// Whether check was given more than one module: several paths, or a folder.
bool IsProjectCheck(const THostOptions& options);

int RunProjectCheck(const THostOptions& options, std::ostream& out);
