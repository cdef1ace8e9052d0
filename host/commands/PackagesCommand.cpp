#include "host/commands/PackagesCommand.h"

#include "host/output/JsonOutput.h"

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out) {
    if (options.Json)
        out << JsonText(packages.Json(), 2) << "\n";
    else
        packages.PrintText(out);
    return 0;
}
