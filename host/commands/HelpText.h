#pragma once
// The texts written from the command table (CommandTable.h): what --help and COMMAND --help
// print, the synopsis that the README shows and that a wrong command line points to, the
// manual page brelt-designer(1) in roff, and the version line.
#include "host/commands/CommandLine.h"

#include <string>

// The usage line and one line for each command, as the README's synopsis shows them.
std::string SynopsisText();
// The program's help (command Help), or a command's: its synopsis, what it does, its options
// and those of every command, its exit statuses.
std::string HelpText(THostCommand command);
// The manual page: everything the program's and the commands' help say, in man(7) macros.
std::string ManualPage();
// "brelt-designer 1.0.0".
std::string VersionText();
// The line after a usage error's reason.
std::string UsageHint();
