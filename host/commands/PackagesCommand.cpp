#include "host/commands/PackagesCommand.h"

#include "host/output/JsonOutput.h"
#include "host/output/SarifLog.h"

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out) {
    switch (options.Format.value_or(TOutputFormat::Text)) {
    case TOutputFormat::Json:
        out << JsonText(packages.Json(), 2) << "\n";
        break;
    // Loading the packages is no problem of a file: a log without results, no annotation.
    case TOutputFormat::Sarif:
        WriteSarifLog(out, {});
        break;
    case TOutputFormat::Github:
        break;
    case TOutputFormat::Text:
        packages.PrintText(out);
        break;
    }
    return 0;
}
