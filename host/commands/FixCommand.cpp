#include "host/commands/FixCommand.h"

#include "host/commands/LiveSettings.h"
#include "host/commands/ProjectModules.h"
#include "host/commands/ProjectOutput.h"
#include "host/commands/WorkerProcesses.h"
#include "host/dialog/EditSession.h"
#include "host/dialog/UntouchedCommit.h"
#include "host/document/ModuleDocument.h"
#include "host/document/ModuleSaver.h"
#include "host/document/PropertySnapshot.h"
#include "host/output/DiagnosticWire.h"
#include "host/output/UnifiedDiff.h"
#include "platform/forms/BinaryFormat.h"

#include <algorithm>
#include <new>

namespace {

using json = nlohmann::ordered_json;

enum class TOutcome { Unchanged, Fixed, Unsaved };

const char* OutcomeName(TOutcome outcome) {
    switch (outcome) {
    case TOutcome::Fixed:
        return "fixed";
    case TOutcome::Unsaved:
        return "unsaved";
    case TOutcome::Unchanged:
        break;
    }
    return "unchanged";
}

struct TMappingFix {
    std::string Path; // COMP.PROP
    TOutcome Outcome = TOutcome::Unchanged;
    std::size_t Values = 0; // the values OK wrote that differ from the module's
};

// What a worker hands back of its module.
struct TModuleFix {
    std::string Module;
    bool Read = true;
    std::vector<TMappingFix> Mappings;
    std::vector<TDiagnostic> Diagnostics; // each property left unsaved, or why the module was not read
    std::string Diff;                     // --dry-run: the changes
};

// A property left unsaved, at its component, with the problems its dialog still lists as notes
// at their own places.
TDiagnostic UnsavedDiagnostic(const TModuleDocument& document, const TPropertyPath& path,
                              const std::vector<TCheckProblem>& problems) {
    const TSourcePos at = StoredValuePosition(document, path.Component, "");
    TDiagnostic diagnostic{TSeverity::Error,
                           "left-unsaved",
                           {document.Path(), at.Line, at.Column, {}},
                           path.Text() + " left unsaved: its dialog still lists " +
                               Counted(problems.size(), "problem", "problems") + " after its suggestions",
                           {},
                           path.Text()};
    for (const TCheckProblem& problem : problems)
        diagnostic.Notes.push_back({{document.Path(), problem.Line, problem.Column, {}}, problem.Text});
    return diagnostic;
}

TModuleFix FixModule(const THostOptions& options, const std::string& module) {
    TOpenedModule opened(module, options.OtherModules, LiveSettingsOf(options));
    TModuleDocument& document = *opened;
    TModuleFix result;
    result.Module = module;
    // Every dialog runs, and every property is checked again, before the module's text changes:
    // each problem stands where the module on disk has it.
    std::vector<TPropertyEdit> edits;
    for (const TPropertyPath& path : DialogProperties(document)) {
        TComponent& component = *document.FindComponent(path.Component);
        TMappingFix& fix = result.Mappings.emplace_back(TMappingFix{path.Text(), TOutcome::Unchanged, 0});
        std::vector<TLeafValue> before = SnapshotProperty(component, path.Property);
        std::vector<TLeafValue> after;
        if (CommitUntouched(document, path)) {
            after = SnapshotProperty(component, path.Property);
            fix.Values = ChangedLeaves(before, after).size();
        }
        // A dialog that still lists problems leaves its mapping as the module has it, whether OK
        // suggested something or nothing at all: fix did not bring it up to date, and says so.
        const std::vector<TCheckProblem> problems = CheckProperty(document, path);
        if (!problems.empty()) {
            fix.Outcome = TOutcome::Unsaved;
            result.Diagnostics.push_back(UnsavedDiagnostic(document, path, problems));
            continue;
        }
        if (fix.Values == 0)
            continue;
        fix.Outcome = TOutcome::Fixed;
        edits.push_back({path.Component, std::move(before), std::move(after)});
    }
    const std::string original = edits.empty() ? std::string() : document.Editor().Data();
    // Values written as they already stand change no byte: nothing is written then either.
    if (!WriteEdits(document, edits) || !document.Editor().Modified())
        return result;
    if (!options.DryRun) {
        SaveEditedModule(document, document.Path());
        return result;
    }
    const std::string& edited = document.Editor().Data();
    // A binary form file has no lines to show: it is said to differ, as diff says it.
    if (IsBinaryFormData(original))
        result.Diff =
            original == edited ? std::string() : "Binary files a/" + module + " and b/" + module + " differ\n";
    else
        result.Diff = UnifiedDiff(module, original, edited);
    return result;
}

std::string Packed(const TModuleFix& fix) {
    json mappings = json::array();
    for (const TMappingFix& m : fix.Mappings)
        mappings.push_back(json::array({m.Path, static_cast<int>(m.Outcome), m.Values}));
    const std::vector<std::uint8_t> bytes = json::to_cbor(json{{"module", fix.Module},
                                                               {"read", fix.Read},
                                                               {"mappings", std::move(mappings)},
                                                               {"diagnostics", PackedDiagnostics(fix.Diagnostics)},
                                                               {"diff", fix.Diff}});
    return std::string(bytes.begin(), bytes.end());
}

TModuleFix Unpacked(const std::string& bytes) {
    const json packed = json::from_cbor(bytes);
    TModuleFix fix;
    fix.Module = packed.at("module").get<std::string>();
    fix.Read = packed.at("read").get<bool>();
    for (const json& m : packed.at("mappings"))
        fix.Mappings.push_back(
            {m.at(0).get<std::string>(), static_cast<TOutcome>(m.at(1).get<int>()), m.at(2).get<std::size_t>()});
    fix.Diagnostics = UnpackedDiagnostics(packed.at("diagnostics"));
    fix.Diff = packed.at("diff").get<std::string>();
    return fix;
}

TModuleFix NotRead(const TDiagnostic& diagnostic) {
    TModuleFix fix;
    fix.Module = diagnostic.Place.File;
    fix.Read = false;
    fix.Diagnostics.push_back(diagnostic);
    return fix;
}

TModuleFix Fixed(const THostOptions& options, const TProjectModule& module) {
    if (!module.Failure.empty())
        return NotRead(NotReadDiagnostic(module.Path, module.Failure, nullptr));
    try {
        return FixModule(options, module.Path);
    } catch (const std::bad_alloc&) {
        return NotRead(NotReadDiagnostic(module.Path, "out of memory", nullptr));
    } catch (const std::exception& e) {
        return NotRead(NotReadDiagnostic(module.Path, e.what(), &e));
    }
}

json FixJson(const TModuleFix& fix) {
    json mappings = json::array();
    for (const TMappingFix& m : fix.Mappings)
        mappings.push_back({{"path", m.Path}, {"result", OutcomeName(m.Outcome)}, {"values", m.Values}});
    json problems = json::array();
    for (const TDiagnostic& d : fix.Diagnostics)
        problems.push_back(DiagnosticJson(d));
    json object{{"module", fix.Module}};
    if (!fix.Read) {
        object["error"] = problems.at(0);
        return object;
    }
    object["mappings"] = std::move(mappings);
    object["problems"] = std::move(problems);
    if (!fix.Diff.empty())
        object["diff"] = fix.Diff;
    return object;
}

struct TTotals {
    std::size_t Modules = 0;
    std::size_t Mappings = 0;
    std::size_t Fixed = 0;
    std::size_t Unsaved = 0;
    std::size_t NotRead = 0;

    void Add(const TModuleFix& fix) {
        ++Modules;
        NotRead += !fix.Read;
        Mappings += fix.Mappings.size();
        for (const TMappingFix& m : fix.Mappings) {
            Fixed += m.Outcome == TOutcome::Fixed;
            Unsaved += m.Outcome == TOutcome::Unsaved;
        }
    }
    int Status() const { return NotRead > 0 ? 2 : Unsaved > 0 ? 1 : 0; }

    // 12 modules, 3 mappings: 2 fixed, 1 left unsaved, 1 module not read
    std::string Line(bool dryRun) const {
        std::vector<std::string> found;
        if (Fixed > 0)
            found.push_back(std::to_string(Fixed) + (dryRun ? " to fix" : " fixed"));
        if (Unsaved > 0)
            found.push_back(std::to_string(Unsaved) + " left unsaved");
        return SummaryLine(Modules, Mappings, std::move(found), NotRead, "nothing to fix") +
               (dryRun ? " (a dry run: nothing written)" : "");
    }
    json Json(bool dryRun) const {
        return {{"modules", Modules}, {"mappings", Mappings}, {"fixed", Fixed},    {"unsaved", Unsaved},
                {"notRead", NotRead}, {"dryRun", dryRun},     {"status", Status()}};
    }
};

} // namespace

int RunFixCommand(const THostOptions& options, std::ostream& out) {
    const std::vector<TProjectModule> modules = ProjectModules(options.Paths);
    TProjectOutput output(options.Format.value_or(TOutputFormat::Text), out);
    TTotals totals;
    RunInWorkers(
        modules.size(), WorkersOf(options.Jobs), [&](std::size_t i) { return Packed(Fixed(options, modules[i])); },
        [&](std::size_t i, TWorkerEnd end) {
            const TModuleFix fix =
                end.Completed ? Unpacked(end.Result)
                              : NotRead(NotReadDiagnostic(modules[i].Path, "not fixed: " + end.Failure, nullptr));
            totals.Add(fix);
            const bool fixed = std::any_of(fix.Mappings.begin(), fix.Mappings.end(),
                                           [](const TMappingFix& m) { return m.Outcome == TOutcome::Fixed; });
            if (fix.Diagnostics.empty() && fix.Diff.empty() && !fixed)
                return;
            // The diff, or what was saved.
            std::string lines = fix.Diff;
            if (!options.DryRun)
                for (const TMappingFix& m : fix.Mappings)
                    if (m.Outcome == TOutcome::Fixed)
                        lines += fix.Module + ": " + m.Path + ": " + Counted(m.Values, "value", "values") + " saved\n";
            output.Module(lines, fix.Diagnostics, FixJson(fix));
        });
    output.Finish(totals.Line(options.DryRun), totals.Json(options.DryRun));
    return totals.Status();
}
