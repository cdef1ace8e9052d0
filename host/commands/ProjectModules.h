#pragma once
// The module files that check and fix go through: each file given, whatever its name, and every
// module file (.dfm, .lfm, in any case) in a folder given and the folders in it, in path order.
// A folder reached again (through a symbolic link back up the tree, or given twice) is searched
// once, and a file reached under two names is one module, under the first of them. A path that
// names nothing, or a folder that cannot be searched, is an entry with its reason, so that the
// run lists it and goes on. Folders in which no module file is found at all are bad input, as a
// run that goes through nothing is no pass.
#include "host/output/Diagnostic.h"

#include <exception>
#include <string>
#include <vector>

struct TProjectModule {
    std::string Path;    // as given, or the folder given and the names below it
    std::string Failure; // why it cannot be looked at ("FILE: No such file or directory"); else empty
};

// Raises an Exception when there is none.
std::vector<TProjectModule> ProjectModules(const std::vector<std::string>& paths);

// A module that could not be read, as the run lists it: at the place the error names, or at
// the module as a whole with the reason, the module's name before it left out.
TDiagnostic NotReadDiagnostic(const std::string& module, const std::string& reason, const std::exception* error);
