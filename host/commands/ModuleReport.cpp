#include "host/commands/ModuleReport.h"

#include "host/commands/InspectProblems.h"
#include "host/commands/LiveSettings.h"
#include "host/commands/MappingSearch.h"
#include "host/dialog/EditSession.h"
#include "host/dialog/ModuleCheck.h"
#include "host/document/ModuleDocument.h"
#include "host/output/GithubAnnotations.h"
#include "host/output/JsonOutput.h"
#include "host/output/SarifLog.h"
#include "host/output/TextOutput.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace {

using json = nlohmann::ordered_json;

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

// The persistent fields that do not fit their databases, each dataset's under a heading that
// names it.
void AddFieldSections(TModuleReport& report, const TModuleDocument& document,
                      const std::vector<TFieldProblem>& fields) {
    for (std::size_t i = 0; i < fields.size();) {
        const TDataSet* dataSet = fields[i].DataSet;
        std::size_t end = i;
        while (end < fields.size() && fields[end].DataSet == dataSet)
            ++end;
        TReportSection& section = report.Sections.emplace_back();
        section.Heading = dataSet->Name() + " (persistent fields): " + std::to_string(end - i) + " problem(s)";
        for (; i < end; ++i)
            section.Problems.push_back(FieldProblemDiagnostic(document.Path(), fields[i]));
    }
}

// The values that are not of their types, under a heading of their own, before what the
// dialogs say, as the environment would not open the module at all; none: no heading.
json AddInvalidValues(TModuleReport& report, const TModuleDocument& document,
                      const std::vector<TInvalidValue>& values) {
    json list = json::array();
    if (values.empty())
        return list;
    TReportSection& section = report.Sections.emplace_back();
    section.Heading = "values not of their types: " + std::to_string(values.size()) + " problem(s)";
    for (const TInvalidValue& value : values) {
        section.Problems.push_back(InvalidValueDiagnostic(document.Path(), value));
        list.push_back(DiagnosticJson(section.Problems.back()));
    }
    return list;
}

// A module without a mapping to check says so in one line, naming the properties looked for.
// Values of such a property on a component whose class has none (a misspelt class) are never
// checked: each component that holds some is an error at its header, and check fails.
void ReportNoMapping(TModuleReport& report, const TModuleDocument& document, const TModuleCheck& check) {
    const std::vector<TFieldProblem>& fields = check.Fields;
    const std::vector<std::string> edited = EditedProperties();
    const std::vector<TUncheckedValues> unchecked = UncheckedMappingValues(document);
    const bool fieldErrors = std::any_of(fields.begin(), fields.end(), [](const TFieldProblem& p) { return p.Error; });
    report.Status = unchecked.empty() && !fieldErrors && check.Values.empty() ? 0 : 1;
    std::string looked;
    for (const std::string& e : edited)
        looked += (looked.empty() ? "" : ", ") + e;
    TReportSection& section = report.Sections.emplace_back();
    section.Heading = document.Path() + ": no mapping to check: no component has a property that a dialog edits (" +
                      (looked.empty() ? std::string("the loaded packages edit none") : looked) + ")";
    json strays = json::array();
    for (const TUncheckedValues& u : unchecked) {
        section.Problems.push_back({TSeverity::Error,
                                    "unchecked-values",
                                    {document.Path(), u.Line, u.Column, {}},
                                    u.Component + " is a " + u.ClassName + ", which has no property " + u.Property +
                                        ": its " + u.Property + " values are not checked",
                                    {},
                                    u.Component + "." + u.Property});
        strays.push_back({{"component", u.Component},
                          {"class", u.ClassName},
                          {"property", u.Property},
                          {"line", u.Line},
                          {"column", u.Column}});
    }
    json values = AddInvalidValues(report, document, check.Values);
    AddFieldSections(report, document, fields);
    report.Json = {{"module", report.Module},     {"results", json::array()},
                   {"mappingProperties", edited}, {"unchecked", std::move(strays)},
                   {"values", std::move(values)}, {"fields", FieldProblemsJson(fields)}};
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

// Located as compilers locate theirs, so that editors and build logs lead to the line.
void ReportMappings(TModuleReport& report, const TModuleDocument& document, const TModuleCheck& check) {
    json values = AddInvalidValues(report, document, check.Values);
    json results = json::array();
    for (const TMappingCheck& mapping : check.Mappings) {
        TReportSection& section = report.Sections.emplace_back();
        section.Heading = mapping.Path.Text() + (mapping.Problems.empty()
                                                     ? std::string(": ok")
                                                     : ": " + std::to_string(mapping.Problems.size()) + " problem(s)");
        json problems = json::array();
        for (const TCheckedProblem& checked : mapping.Problems) {
            section.Problems.push_back(ProblemDiagnostic(document, mapping.Path, checked));
            json problem = DiagnosticJson(section.Problems.back());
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
    AddFieldSections(report, document, check.Fields);
    report.Json = {{"module", report.Module},
                   {"values", std::move(values)},
                   {"results", std::move(results)},
                   {"fields", FieldProblemsJson(check.Fields)}};
    report.Status = check.ExitStatus();
}

} // namespace

std::vector<TDiagnostic> TModuleReport::Problems() const {
    std::vector<TDiagnostic> all;
    for (const TReportSection& section : Sections)
        all.insert(all.end(), section.Problems.begin(), section.Problems.end());
    return all;
}

TModuleReport ReportModule(const THostOptions& options, const std::string& module,
                           const std::vector<std::string>& properties) {
    TOpenedModule opened(module, options.OtherModules, LiveSettingsOf(options));
    TModuleDocument& document = *opened;
    std::vector<TPropertyPath> paths;
    if (properties.empty()) {
        paths = DialogProperties(document);
    } else {
        for (const std::string& text : properties) {
            TPropertyPath path = TPropertyPath::Parse(text);
            RequireDialogEditor(document, path);
            paths.push_back(path);
        }
    }
    // Every dialog opens, and every persistent field is compared, before anything is written:
    // a module whose dialog cannot open prints no half of its results.
    const TModuleCheck check = CheckModule(document, paths);
    TModuleReport report;
    report.Module = module;
    report.Mappings = paths.size();
    if (paths.empty())
        ReportNoMapping(report, document, check);
    else
        ReportMappings(report, document, check);
    return report;
}

void WriteModuleReport(const TModuleReport& report, TOutputFormat format, std::ostream& out) {
    switch (format) {
    case TOutputFormat::Sarif:
        WriteSarifLog(out, report.Problems());
        return;
    case TOutputFormat::Github: {
        TTextOutput text(out);
        WriteGithubAnnotations(text, report.Problems());
        text.Finish();
        return;
    }
    case TOutputFormat::Json:
        out << JsonText(report.Json, 2) << "\n";
        return;
    case TOutputFormat::Text:
        break;
    }
    TTextOutput text(out);
    const bool colour = UseColour(out);
    for (const TReportSection& section : report.Sections) {
        text << section.Heading;
        text.EndLine();
        for (const TDiagnostic& diagnostic : section.Problems)
            WriteDiagnosticText(text, diagnostic, colour);
    }
    text.Finish();
}
