/*
 * Leaves the work to the window interface and returns its result as the command's.
 */
#include "host/commands/OpenCommand.h"

int RunOpenCommand(const THostOptions& options, const THostPackages& packages, IHostWindows& windows) {
    return windows.RunOpen(options, packages);
}
