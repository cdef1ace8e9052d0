#include "host/commands/CheckCommand.h"

#include "host/commands/LiveSettings.h"
#include "host/commands/MappingSearch.h"
#include "host/dialog/EditSession.h"
#include "host/dialog/ModuleCheck.h"
#include "host/document/ModuleDocument.h"
#include "host/output/Diagnostic.h"
#include "host/output/JsonWriter.h"
#include "host/output/TextOutput.h"
#include "platform/db/Field.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// A persistent field that does not fit its database's result, at the field.
TDiagnostic FieldDiagnostic(const TModuleDocument& document, const TFieldProblem& problem) {
    return {problem.Error ? TSeverity::Error : TSeverity::Warning,
            "persistent-field",
            {document.Path(), problem.Line, problem.Column, {}},
            problem.Text,
            {}};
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
            WriteDiagnosticText(text, FieldDiagnostic(document, fields[i]), colour);
    }
}

void WriteFieldProblems(TJsonWriter& json, const std::vector<TFieldProblem>& fields) {
    json.Key("fields");
    json.BeginArray();
    for (const TFieldProblem& problem : fields) {
        json.BeginObject();
        json.Field("dataSet", problem.DataSet->Name());
        json.Field("field", problem.Field->Name());
        json.Field("severity", problem.Error ? "error" : "warning");
        json.Field("text", problem.Text);
        json.Field("line", problem.Line);
        json.Field("column", problem.Column);
        json.EndObject();
    }
    json.EndArray();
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

// A module without a mapping to check says so in one line, naming the properties looked for.
// Values of such a property on a component whose class has none (a misspelt class) are never
// checked: each component that holds some is an error at its header, and check fails.
int ReportNoMapping(const THostOptions& options, const TModuleDocument& document,
                    const std::vector<TFieldProblem>& fields, std::ostream& out) {
    const std::vector<std::string> edited = EditedProperties();
    const std::vector<TUncheckedValues> unchecked = UncheckedMappingValues(document);
    if (options.Json) {
        json strays = json::array();
        for (const TUncheckedValues& u : unchecked)
            strays.push_back({{"component", u.Component},
                              {"class", u.ClassName},
                              {"property", u.Property},
                              {"line", u.Line},
                              {"column", u.Column}});
        out << json{{"module", options.Paths.front()},
                    {"results", json::array()},
                    {"mappingProperties", edited},
                    {"unchecked", std::move(strays)},
                    {"fields", FieldProblemsJson(fields)}}
                   .dump(2)
            << "\n";
    } else {
        std::string looked;
        for (const std::string& e : edited)
            looked += (looked.empty() ? "" : ", ") + e;
        out << document.Path() << ": no mapping to check: no component has a property that a dialog edits ("
            << (looked.empty() ? std::string("the loaded packages edit none") : looked) << ")\n";
        const bool colour = UseColour(out);
        for (const TUncheckedValues& u : unchecked)
            out << PlacedMessage({document.Path(), u.Line, u.Column, std::nullopt}, TSeverity::Error,
                                 u.Component + " is a " + u.ClassName + ", which has no property " + u.Property +
                                     ": its " + u.Property + " values are not checked",
                                 colour)
                << "\n";
        TTextOutput text(out);
        WriteFieldProblems(text, document, fields, colour);
        text.Finish();
    }
    const bool fieldErrors = std::any_of(fields.begin(), fields.end(), [](const TFieldProblem& p) { return p.Error; });
    return unchecked.empty() && !fieldErrors ? 0 : 1;
}

// A problem the dialog listed, where the module stores the value it is about, with the
// dialog's own suggestion for it as a note there, and, after the first problem of a side whose
// dataset's fields could not be read, why, at the dataset.
TDiagnostic ProblemDiagnostic(const TModuleDocument& document, const TCheckedProblem& checked) {
    const TCheckProblem& problem = checked.Problem;
    TDiagnostic diagnostic{
        TSeverity::Error, "dialog-problem", {document.Path(), problem.Line, problem.Column, {}}, problem.Text, {}};
    if (!problem.Suggestion.empty())
        diagnostic.Notes.push_back({diagnostic.Place, "the dialog suggests '" + problem.Suggestion + "'"});
    if (checked.Note)
        diagnostic.Notes.push_back(
            {{checked.Note->File, checked.Note->Line, checked.Note->Column, {}}, checked.Note->Text()});
    return diagnostic;
}

} // namespace

int RunCheckCommand(const THostOptions& options, std::ostream& out) {
    if (options.Paths.size() != 1)
        throw Exception("check of several modules is not built yet");
    const std::string& module = options.Paths.front();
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
        return ReportNoMapping(options, document, check.Fields, out);
    TJsonWriter json(out);
    TTextOutput text(out);
    const bool colour = !options.Json && UseColour(out);
    if (options.Json) {
        json.BeginObject();
        json.Field("module", module);
        json.Key("results");
        json.BeginArray();
    }
    for (const TMappingCheck& mapping : check.Mappings) {
        if (options.Json) {
            json.BeginObject();
            json.Field("path", mapping.Path.Text());
            json.Key("problems");
            json.BeginArray();
            for (const TCheckedProblem& checked : mapping.Problems) {
                const TCheckProblem& problem = checked.Problem;
                json.BeginObject();
                json.Field("text", problem.Text);
                json.Field("line", problem.Line);
                json.Field("column", problem.Column);
                if (!problem.Suggestion.empty())
                    json.Field("suggestion", problem.Suggestion);
                if (checked.Cause) {
                    // A side whose dataset's fields could not be read: the dataset, where it
                    // stands and why.
                    json.Key("noFields");
                    json.BeginObject();
                    json.Field("dataSet", checked.Cause->DataSet);
                    json.Field("why", checked.Cause->Why);
                    json.Field("file", checked.Cause->File);
                    json.Field("line", checked.Cause->Line);
                    json.Field("column", checked.Cause->Column);
                    json.EndObject();
                }
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
            continue;
        }
        // Located as compilers locate theirs, so that editors and build logs lead to the line.
        if (mapping.Problems.empty()) {
            text << mapping.Path.Text() << ": ok";
            text.EndLine();
            continue;
        }
        text << mapping.Path.Text() << ": " << mapping.Problems.size() << " problem(s)";
        text.EndLine();
        for (const TCheckedProblem& checked : mapping.Problems)
            WriteDiagnosticText(text, ProblemDiagnostic(document, checked), colour);
    }
    if (options.Json) {
        json.EndArray();
        WriteFieldProblems(json, check.Fields);
        json.EndObject();
        json.Finish();
        out << "\n";
    } else {
        WriteFieldProblems(text, document, check.Fields, colour);
    }
    text.Finish();
    return check.ExitStatus();
}
