#include "host/commands/CheckCommand.h"

#include "host/commands/LiveSettings.h"
#include "host/commands/MappingSearch.h"
#include "host/dialog/EditSession.h"
#include "host/document/ModuleDocument.h"
#include "host/output/Diagnostic.h"
#include "host/output/JsonWriter.h"
#include "host/output/TextOutput.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// A module without a mapping to check says so in one line, naming the properties looked for.
// Values of such a property on a component whose class has none (a misspelt class) are never
// checked: each component that holds some is an error at its header, and check fails.
int ReportNoMapping(const THostOptions& options, const TModuleDocument& document, std::ostream& out) {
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
                    {"unchecked", std::move(strays)}}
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
    }
    return unchecked.empty() ? 0 : 1;
}

// A problem the dialog listed, where the module stores the value it is about, with the
// dialog's own suggestion for it as a note there.
TDiagnostic ProblemDiagnostic(const TModuleDocument& document, const TCheckProblem& problem) {
    TDiagnostic diagnostic{
        TSeverity::Error, "dialog-problem", {document.Path(), problem.Line, problem.Column, {}}, problem.Text, {}};
    if (!problem.Suggestion.empty())
        diagnostic.Notes.push_back({diagnostic.Place, "the dialog suggests '" + problem.Suggestion + "'"});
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
    if (paths.empty())
        return ReportNoMapping(options, document, out);
    // Every dialog opens before anything is written: a module whose dialog cannot open prints
    // no half of its results.
    std::vector<std::vector<TCheckProblem>> results;
    bool anyProblem = false;
    for (const TPropertyPath& path : paths) {
        results.push_back(CheckProperty(document, path));
        anyProblem = anyProblem || !results.back().empty();
    }
    TJsonWriter json(out);
    TTextOutput text(out);
    const bool colour = !options.Json && UseColour(out);
    if (options.Json) {
        json.BeginObject();
        json.Field("module", module);
        json.Key("results");
        json.BeginArray();
    }
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const TPropertyPath& path = paths[i];
        const std::vector<TCheckProblem>& problems = results[i];
        if (options.Json) {
            json.BeginObject();
            json.Field("path", path.Text());
            json.Key("problems");
            json.BeginArray();
            for (const TCheckProblem& problem : problems) {
                json.BeginObject();
                json.Field("text", problem.Text);
                json.Field("line", problem.Line);
                json.Field("column", problem.Column);
                if (!problem.Suggestion.empty())
                    json.Field("suggestion", problem.Suggestion);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
            continue;
        }
        // Located as compilers locate theirs, so that editors and build logs lead to the line.
        if (problems.empty()) {
            text << path.Text() << ": ok";
            text.EndLine();
            continue;
        }
        text << path.Text() << ": " << problems.size() << " problem(s)";
        text.EndLine();
        for (const TCheckProblem& problem : problems)
            WriteDiagnosticText(text, ProblemDiagnostic(document, problem), colour);
    }
    if (options.Json) {
        json.EndArray();
        json.EndObject();
        json.Finish();
        out << "\n";
    }
    text.Finish();
    return anyProblem ? 1 : 0;
}
