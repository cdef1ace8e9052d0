/*
 * Checks many modules side by side in processes forked from this one and turns what comes back
 * into one listing and one exit status. Each piece of work is the index of a module: a child
 * process checks it and packs the record into bytes, and this process unpacks them, adds them to
 * the totals and lists the module if it has diagnostics. A module that the search, the check or
 * its process failed on becomes a record with status 2, so the run goes on. The summary is written
 * after the last record.
 */
#include "host/commands/ProjectCheck.h"

#include "host/commands/ModuleReport.h"
#include "host/commands/ProjectModules.h"
#include "host/commands/ProjectOutput.h"
#include "host/commands/WorkerProcesses.h"
#include "host/output/DiagnosticRules.h"
#include "host/output/DiagnosticWire.h"

#include <filesystem>
#include <new>

namespace {

using json = nlohmann::ordered_json;

// What a worker hands back of its module: its status, the properties it checked, its problems
// and, for JSON, the module as check of it alone writes it.
struct TModuleRecord {
    std::string Module;
    int Status = 0;
    std::size_t Mappings = 0;
    std::vector<TDiagnostic> Diagnostics;
    json Json;
};

// The status that wins of two: a module not read over an error, an error on known fields over
// one on a side whose fields could not be read.
int WorseStatus(int a, int b) {
    // The rank is not the number itself: for 3 and 1 the ranks are 1 and 2, so 1 wins although 3
    // is larger. A status other than 1, 2 or 3 ranks lowest, as 0 does.
    const auto rank = [](int status) { return status == 2 ? 3 : status == 1 ? 2 : status == 3 ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

// Used in the child process, whose memory this one cannot see, so the record travels as bytes.
// Unpacked reads the same keys with at, which throws on a missing one, so both must change
// together.
std::string Packed(const TModuleRecord& record) {
    const json packed{{"module", record.Module},
                      {"status", record.Status},
                      {"mappings", record.Mappings},
                      {"diagnostics", PackedDiagnostics(record.Diagnostics)},
                      {"json", record.Json}};
    const std::vector<std::uint8_t> bytes = json::to_cbor(packed);
    return std::string(bytes.begin(), bytes.end());
}

TModuleRecord Unpacked(const std::string& bytes) {
    const json packed = json::from_cbor(bytes);
    return {packed.at("module").get<std::string>(), packed.at("status").get<int>(),
            packed.at("mappings").get<std::size_t>(), UnpackedDiagnostics(packed.at("diagnostics")), packed.at("json")};
}

// The name comes from the diagnostic's place, which NotReadDiagnostic fills with the module when
// the error names no file.
TModuleRecord NotRead(const TDiagnostic& diagnostic) {
    const std::string& module = diagnostic.Place.File;
    return {module, 2, 0, {diagnostic}, json{{"module", module}, {"error", DiagnosticJson(diagnostic)}}};
}

TModuleRecord Checked(const THostOptions& options, const TProjectModule& module, bool withJson) {
    if (!module.Failure.empty())
        return NotRead(NotReadDiagnostic(module.Path, module.Failure, nullptr));
    // bad_alloc is a std::exception too, so it has to be caught first to get its plain reason.
    try {
        const TModuleReport report = ReportModule(options, module.Path, {});
        return {module.Path, report.Status, report.Mappings, report.Problems(), withJson ? report.Json : json()};
    } catch (const std::bad_alloc&) {
        return NotRead(NotReadDiagnostic(module.Path, "out of memory", nullptr));
    } catch (const std::exception& e) {
        return NotRead(NotReadDiagnostic(module.Path, e.what(), &e));
    }
}

struct TTotals {
    std::size_t Modules = 0;
    std::size_t Mappings = 0;
    std::size_t Errors = 0;
    std::size_t ModulesWithErrors = 0;
    std::size_t Warnings = 0;
    std::size_t ModulesWithWarnings = 0;
    std::size_t NotRead = 0;
    int Status = 0;

    void Add(const TModuleRecord& record) {
        ++Modules;
        Mappings += record.Mappings;
        Status = WorseStatus(Status, record.Status);
        // A module not read stays out of the error counts: one module with 2 errors and one not
        // read give "2 errors in 1 module, 1 module not read".
        if (record.Status == 2) {
            ++NotRead;
            return;
        }
        std::size_t errors = 0;
        std::size_t warnings = 0;
        for (const TDiagnostic& d : record.Diagnostics) {
            errors += d.Severity == TSeverity::Error;
            warnings += d.Severity == TSeverity::Warning;
        }
        Errors += errors;
        Warnings += warnings;
        ModulesWithErrors += errors > 0;
        ModulesWithWarnings += warnings > 0;
    }

    // 12 modules, 3 mappings: 2 errors in 1 module, 1 module not read
    std::string Line() const {
        std::vector<std::string> found;
        if (Errors > 0)
            found.push_back(Counted(Errors, "error", "errors") + " in " +
                            Counted(ModulesWithErrors, "module", "modules"));
        if (Warnings > 0)
            found.push_back(Counted(Warnings, "warning", "warnings") + " in " +
                            Counted(ModulesWithWarnings, "module", "modules"));
        return SummaryLine(Modules, Mappings, std::move(found), NotRead, "no problems");
    }

    json Json() const {
        return {{"modules", Modules},   {"mappings", Mappings},
                {"errors", Errors},     {"modulesWithErrors", ModulesWithErrors},
                {"warnings", Warnings}, {"modulesWithWarnings", ModulesWithWarnings},
                {"notRead", NotRead},   {"status", Status}};
    }
};

} // namespace

bool IsProjectCheck(const THostOptions& options) {
    // With an error code, is_directory answers false for a path that does not exist instead of
    // throwing, so a single such path is no project check.
    std::error_code ignored;
    return options.Paths.size() > 1 ||
           (options.Paths.size() == 1 && std::filesystem::is_directory(options.Paths.front(), ignored));
}

int RunProjectCheck(const THostOptions& options, std::ostream& out) {
    const std::vector<TProjectModule> modules = ProjectModules(options.Paths);
    TProjectOutput output(options.Format.value_or(TOutputFormat::Text), out);
    const bool withJson = output.Format() == TOutputFormat::Json;
    TTotals totals;
    RunInWorkers(
        modules.size(), WorkersOf(options.Jobs),
        [&](std::size_t i) { return Packed(Checked(options, modules[i], withJson)); },
        [&](std::size_t i, TWorkerEnd end) {
            TModuleRecord record =
                end.Completed ? Unpacked(end.Result)
                              : NotRead(NotReadDiagnostic(modules[i].Path, "not checked: " + end.Failure, nullptr));
            // Counted before the test below, so that a module with nothing to list still shows in
            // the summary.
            totals.Add(record);
            if (!record.Diagnostics.empty())
                output.Module({}, record.Diagnostics, std::move(record.Json));
        });
    output.Finish(totals.Line(), totals.Json());
    return totals.Status;
}
