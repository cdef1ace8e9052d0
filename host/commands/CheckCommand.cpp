#include "host/commands/CheckCommand.h"

#include "host/commands/InspectProblems.h"
#include "host/commands/LiveSettings.h"
#include "host/commands/MappingSearch.h"
#include "host/dialog/EditSession.h"
#include "host/dialog/ModuleCheck.h"
#include "host/document/ModuleDocument.h"
#include "host/output/Diagnostic.h"
#include "host/output/GithubAnnotations.h"
#include "host/output/JsonOutput.h"
#include "host/output/SarifLog.h"
#include "host/output/TextOutput.h"
#include "platform/db/Field.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// The formats for tools list the diagnostics alone, of every property in the module's order,
// then the persistent fields'.
bool WroteForTools(TOutputFormat format, const std::vector<TDiagnostic>& diagnostics, std::ostream& out) {
    if (format == TOutputFormat::Sarif) {
        WriteSarifLog(out, diagnostics);
        return true;
    }
    if (format == TOutputFormat::Github) {
        TTextOutput text(out);
        WriteGithubAnnotations(text, diagnostics);
        text.Finish();
        return true;
    }
    return false;
}

// The persistent fields that do not fit their databases, each dataset's after a line that
// names it.
void WriteFieldProblems(TTextOutput& text, const TModuleDocument& document, const std::vector<TFieldProblem>& fields,
                        bool colour) {
    for (std::size_t i = 0; i < fields.size();) {
        const TDataSet* dataSet = fields[i].DataSet;
        std::size_t end = i;
        while (end < fields.size() && fields[end].DataSet == dataSet)
            ++end;
        text << dataSet->Name() << " (persistent fields): " << end - i << " problem(s)";
        text.EndLine();
        for (; i < end; ++i)
            WriteDiagnosticText(text, FieldProblemDiagnostic(document.Path(), fields[i]), colour);
    }
}

json FieldProblemsJson(const std::vector<TFieldProblem>& fields) {
    json list = json::array();
    for (const TFieldProblem& problem : fields)
        list.push_back({{"dataSet", problem.DataSet->Name()},
                        {"field", problem.Field->Name()},
                        {"severity", problem.Error ? "error" : "warning"},
                        {"text", problem.Text},
                        {"line", problem.Line},
                        {"column", problem.Column}});
    return list;
}

std::vector<TDiagnostic> FieldDiagnostics(const TModuleDocument& document, const std::vector<TFieldProblem>& fields) {
    std::vector<TDiagnostic> diagnostics;
    for (const TFieldProblem& problem : fields)
        diagnostics.push_back(FieldProblemDiagnostic(document.Path(), problem));
    return diagnostics;
}

// A module without a mapping to check says so in one line, naming the properties looked for.
// Values of such a property on a component whose class has none (a misspelt class) are never
// checked: each component that holds some is an error at its header, and check fails.
int ReportNoMapping(const THostOptions& options, TOutputFormat format, const TModuleDocument& document,
                    const std::vector<TFieldProblem>& fields, std::ostream& out) {
    const std::vector<std::string> edited = EditedProperties();
    const std::vector<TUncheckedValues> unchecked = UncheckedMappingValues(document);
    const bool fieldErrors = std::any_of(fields.begin(), fields.end(), [](const TFieldProblem& p) { return p.Error; });
    const int status = unchecked.empty() && !fieldErrors ? 0 : 1;
    std::vector<TDiagnostic> diagnostics;
    for (const TUncheckedValues& u : unchecked)
        diagnostics.push_back({TSeverity::Error,
                               "unchecked-values",
                               {document.Path(), u.Line, u.Column, {}},
                               u.Component + " is a " + u.ClassName + ", which has no property " + u.Property +
                                   ": its " + u.Property + " values are not checked",
                               {},
                               u.Component + "." + u.Property});
    std::vector<TDiagnostic> all = diagnostics;
    for (TDiagnostic& field : FieldDiagnostics(document, fields))
        all.push_back(std::move(field));
    if (WroteForTools(format, all, out))
        return status;
    if (format == TOutputFormat::Json) {
        json strays = json::array();
        for (const TUncheckedValues& u : unchecked)
            strays.push_back({{"component", u.Component},
                              {"class", u.ClassName},
                              {"property", u.Property},
                              {"line", u.Line},
                              {"column", u.Column}});
        out << JsonText({{"module", options.Paths.front()},
                         {"results", json::array()},
                         {"mappingProperties", edited},
                         {"unchecked", std::move(strays)},
                         {"fields", FieldProblemsJson(fields)}},
                        2)
            << "\n";
        return status;
    }
    std::string looked;
    for (const std::string& e : edited)
        looked += (looked.empty() ? "" : ", ") + e;
    TTextOutput text(out);
    text << document.Path() << ": no mapping to check: no component has a property that a dialog edits ("
         << (looked.empty() ? std::string("the loaded packages edit none") : looked) << ")";
    text.EndLine();
    const bool colour = UseColour(out);
    for (const TDiagnostic& diagnostic : diagnostics)
        WriteDiagnosticText(text, diagnostic, colour);
    WriteFieldProblems(text, document, fields, colour);
    text.Finish();
    return status;
}

// A problem the dialog listed, where the module stores the value it is about, with the
// dialog's own suggestion for it as a note there, and, after the first problem of a side whose
// dataset's fields could not be read, why, at the dataset.
TDiagnostic ProblemDiagnostic(const TModuleDocument& document, const TPropertyPath& path,
                              const TCheckedProblem& checked) {
    const TCheckProblem& problem = checked.Problem;
    TDiagnostic diagnostic{
        TSeverity::Error, "dialog-problem", {document.Path(), problem.Line, problem.Column, {}}, problem.Text, {},
        path.Text()};
    if (!problem.Suggestion.empty())
        diagnostic.Notes.push_back({diagnostic.Place, "the dialog suggests '" + problem.Suggestion + "'"});
    if (checked.Note)
        diagnostic.Notes.push_back(
            {{checked.Note->File, checked.Note->Line, checked.Note->Column, {}}, checked.Note->Text()});
    return diagnostic;
}

void WriteJson(const std::string& module, const TModuleCheck& check,
               const std::vector<std::vector<TDiagnostic>>& diagnostics, std::ostream& out) {
    json results = json::array();
    for (std::size_t m = 0; m < check.Mappings.size(); ++m) {
        const TMappingCheck& mapping = check.Mappings[m];
        json problems = json::array();
        for (std::size_t i = 0; i < mapping.Problems.size(); ++i) {
            const TCheckedProblem& checked = mapping.Problems[i];
            json problem = DiagnosticJson(diagnostics[m][i]);
            if (!checked.Problem.Suggestion.empty())
                problem["suggestion"] = checked.Problem.Suggestion;
            if (checked.Cause) {
                // A side whose dataset's fields could not be read: the dataset, where it stands
                // and why.
                problem["noFields"] = {{"dataSet", checked.Cause->DataSet},
                                       {"why", checked.Cause->Why},
                                       {"file", checked.Cause->File},
                                       {"line", checked.Cause->Line},
                                       {"column", checked.Cause->Column}};
            }
            problems.push_back(std::move(problem));
        }
        results.push_back({{"path", mapping.Path.Text()}, {"problems", std::move(problems)}});
    }
    out << JsonText({{"module", module}, {"results", std::move(results)}, {"fields", FieldProblemsJson(check.Fields)}},
                    2)
        << "\n";
}

// Located as compilers locate theirs, so that editors and build logs lead to the line.
void WriteText(const TModuleDocument& document, const TModuleCheck& check,
               const std::vector<std::vector<TDiagnostic>>& diagnostics, std::ostream& out) {
    TTextOutput text(out);
    const bool colour = UseColour(out);
    for (std::size_t m = 0; m < check.Mappings.size(); ++m) {
        const TMappingCheck& mapping = check.Mappings[m];
        if (mapping.Problems.empty()) {
            text << mapping.Path.Text() << ": ok";
            text.EndLine();
            continue;
        }
        text << mapping.Path.Text() << ": " << mapping.Problems.size() << " problem(s)";
        text.EndLine();
        for (const TDiagnostic& diagnostic : diagnostics[m])
            WriteDiagnosticText(text, diagnostic, colour);
    }
    WriteFieldProblems(text, document, check.Fields, colour);
    text.Finish();
}

} // namespace

int RunCheckCommand(const THostOptions& options, std::ostream& out) {
    if (options.Paths.size() != 1)
        throw Exception("check of several modules is not built yet");
    const std::string& module = options.Paths.front();
    const TOutputFormat format = options.Format.value_or(TOutputFormat::Text);
    TOpenedModule opened(module, options.OtherModules, LiveSettingsOf(options));
    TModuleDocument& document = *opened;
    std::vector<TPropertyPath> paths;
    if (options.Properties.empty()) {
        paths = DialogProperties(document);
    } else {
        for (const std::string& text : options.Properties) {
            TPropertyPath path = TPropertyPath::Parse(text);
            RequireDialogEditor(document, path);
            paths.push_back(path);
        }
    }
    // Every dialog opens, and every persistent field is compared, before anything is written:
    // a module whose dialog cannot open prints no half of its results.
    const TModuleCheck check = CheckModule(document, paths);
    if (paths.empty())
        return ReportNoMapping(options, format, document, check.Fields, out);
    std::vector<std::vector<TDiagnostic>> diagnostics;
    std::vector<TDiagnostic> all;
    for (const TMappingCheck& mapping : check.Mappings) {
        std::vector<TDiagnostic>& of = diagnostics.emplace_back();
        for (const TCheckedProblem& checked : mapping.Problems)
            of.push_back(ProblemDiagnostic(document, mapping.Path, checked));
        all.insert(all.end(), of.begin(), of.end());
    }
    for (TDiagnostic& field : FieldDiagnostics(document, check.Fields))
        all.push_back(std::move(field));
    if (!WroteForTools(format, all, out)) {
        if (format == TOutputFormat::Json)
            WriteJson(module, check, diagnostics, out);
        else
            WriteText(document, check, diagnostics, out);
    }
    return check.ExitStatus();
}
