#pragma once
// What check reports of one module, as data, once it is worked out (ModuleCheck.h): the text's
// sections (a heading, then the problems under it, each placed), the module as --format json
// writes it, and the exit status the module alone gives. check of one module writes it in the
// format asked; check of a project has a worker process make it for each module and writes
// them all, so that a module reads the same either way.
//
//   TModuleReport report = ReportModule(options, "shop/DmOrders.dfm", {});
//   WriteModuleReport(report, TOutputFormat::Text, std::cout);
#include "host/commands/CommandLine.h"
#include "host/output/Diagnostic.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// A heading of the text (COMPONENT.PROPERTY: 4 problem(s), COMPONENT.PROPERTY: ok,
// qryItems (persistent fields): 1 problem(s), FILE: no mapping to check: ...) and the problems
// that it heads.
struct TReportSection {
    std::string Heading;
    std::vector<TDiagnostic> Problems;
};

struct TModuleReport {
    std::string Module;
    std::size_t Mappings = 0; // the properties with a dialog that were checked
    std::vector<TReportSection> Sections;
    nlohmann::ordered_json Json;
    int Status = 0; // 0, 1 or 3 (ModuleCheck.h)

    // Every problem, in the text's order: what the formats for tools list.
    std::vector<TDiagnostic> Problems() const;
};

// Opens the module as check opens it (with the modules given beside it) and checks the
// properties named (COMP.PROP), or every property with a dialog, and its persistent fields.
// Raises as the module's opening does, when it cannot be read.
TModuleReport ReportModule(const THostOptions& options, const std::string& module,
                           const std::vector<std::string>& properties);

// As check of that one module writes it, in the format.
void WriteModuleReport(const TModuleReport& report, TOutputFormat format, std::ostream& out);
