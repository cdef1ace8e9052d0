/*
 * Hands a project check over whole; otherwise reports on the first path, as text unless a format
 * was given, and returns the report's status.
 */
#include "host/commands/CheckCommand.h"

#include "host/commands/ModuleReport.h"
#include "host/commands/ProjectCheck.h"

int RunCheckCommand(const THostOptions& options, std::ostream& out) {
    if (IsProjectCheck(options))
        return RunProjectCheck(options, out);
    const TModuleReport report = ReportModule(options, options.Paths.front(), options.Properties);
    WriteModuleReport(report, options.Format.value_or(TOutputFormat::Text), out);
    return report.Status;
}
