#include "host/Commands.h"

#include "host/EditSession.h"
#include "host/JsonOutput.h"
#include "host/LiveFields.h"
#include "host/ModuleDocument.h"
#include "host/ModuleSaver.h"
#include "host/StandardOutput.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/designide/PropertyEditorRegistry.h"

#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using json = nlohmann::ordered_json;

json FieldsJson(TDataSet& dataSet) {
    json fields = json::array();
    for (const TFieldDescription& f : dataSet.FieldDescriptions())
        fields.push_back({{"name", f.Name}, {"type", FieldTypeName(f.DataType)}, {"size", f.Size}});
    return fields;
}

} // namespace

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out) {
    if (options.Json)
        out << JsonText(packages.Json(), 2) << "\n";
    else
        packages.PrintText(out);
    return 0;
}

int RunInspectCommand(const THostOptions& options, std::ostream& out) {
    TLastDocument last(options.Module);
    TModuleDocument& document = *last;
    const TLiveFieldsReport live = GiveLiveFields(document, options.Connect, options.Connections);
    json components = json::array();
    TComponent& root = document.Root();
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* c = root.Components(i);
        json entry{{"name", c->Name()}, {"class", c->ClassName()}};
        if (auto* dataSet = dynamic_cast<TDataSet*>(c))
            entry["fields"] = FieldsJson(*dataSet);
        AddOriginJson(entry, live, c);
        json editors = json::array();
        for (const TPropInfo* prop : c->ClassType()->AllProperties())
            if (const TPropertyEditorRegistration* r = FindPropertyEditor(*prop, c->ClassType()))
                editors.push_back({{"property", prop->Name}, {"editor", r->EditorClass.Class->ClassName}});
        if (!editors.empty())
            entry["editors"] = std::move(editors);
        components.push_back(std::move(entry));
    }
    json result{{"module", options.Module},
                {"root", {{"name", root.Name()}, {"class", root.ClassName()}}},
                {"components", std::move(components)}};
    if (options.Json) {
        out << JsonText(std::move(result), 2) << "\n";
        return 0;
    }
    out << root.Name() << ": " << root.ClassName() << "\n";
    for (const json& c : result["components"]) {
        out << "  " << c["name"].get<std::string>() << ": " << c["class"].get<std::string>() << "\n";
        PrintOrigin(out, c, "    ");
        if (c.contains("fields"))
            for (const json& f : c["fields"])
                out << "    field " << f["name"].get<std::string>() << " " << f["type"].get<std::string>() << " "
                    << f["size"].get<int>() << "\n";
        if (c.contains("editors"))
            for (const json& e : c["editors"])
                out << "    " << e["property"].get<std::string>() << " edited by " << e["editor"].get<std::string>()
                    << "\n";
    }
    return 0;
}

int RunCheckCommand(const THostOptions& options, std::ostream& out) {
    TLastDocument last(options.Module);
    TModuleDocument& document = *last;
    GiveLiveFields(document, options.Connect, options.Connections);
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
    if (paths.empty()) {
        out << document.Path() << ": no mapping to check: no component has a property that a dialog edits\n";
        return 0;
    }
    json results = json::array();
    bool anyProblem = false;
    for (const TPropertyPath& path : paths) {
        json problems = json::array();
        for (const TCheckProblem& problem : CheckProperty(document, path)) {
            json entry{{"text", problem.Text}, {"line", problem.Line}, {"column", problem.Column}};
            if (!problem.Suggestion.empty())
                entry["suggestion"] = problem.Suggestion;
            problems.push_back(std::move(entry));
        }
        anyProblem = anyProblem || !problems.empty();
        results.push_back({{"path", path.Text()}, {"problems", std::move(problems)}});
    }
    if (options.Json) {
        out << JsonText(json{{"module", options.Module}, {"results", std::move(results)}}, 2) << "\n";
    } else {
        // Located as compilers locate theirs, so that editors and build logs lead to the line.
        for (const json& r : results) {
            const auto& problems = r["problems"];
            if (problems.empty()) {
                out << r["path"].get<std::string>() << ": ok\n";
                continue;
            }
            out << r["path"].get<std::string>() << ": " << problems.size() << " problem(s)\n";
            for (const json& problem : problems) {
                out << document.Path() << ":" << problem["line"].get<int>() << ":" << problem["column"].get<int>()
                    << ": error: " << problem["text"].get<std::string>() << "\n";
                if (problem.contains("suggestion"))
                    out << "  note: the dialog suggests '" << problem["suggestion"].get<std::string>() << "'\n";
            }
        }
    }
    return anyProblem ? 1 : 0;
}

int RunEditCommand(const THostOptions& options, std::istream& scriptInput, std::ostream& out) {
    TLastDocument last(options.Module);
    TModuleDocument& document = *last;
    GiveLiveFields(document, options.Connect, options.Connections);
    const TPropertyPath path = TPropertyPath::Parse(options.Properties.at(0));
    RequireDialogEditor(document, path);
    TComponent& component = *document.FindComponent(path.Component);
    const std::vector<TLeafValue> before = SnapshotProperty(component, path.Property);
    const std::string target = options.Output.empty() ? document.Path() : options.Output;
    if (options.Script.empty()) {
        if (RunInteractiveEdit(document, path)) {
            SaveEditedProperty(document, path, before, SnapshotProperty(component, path.Property), target);
            out << path.Text() << ": saved to " << target << "\n";
        } else {
            out << path.Text() << ": not changed\n";
        }
        return 0;
    }

    std::string scriptName = options.Script;
    std::string scriptText;
    if (options.Script == "-") {
        scriptName = "<stdin>";
        std::ostringstream text;
        text << scriptInput.rdbuf();
        scriptText = text.str();
    } else {
        scriptText = ReadTextFile(options.Script);
    }
    const std::vector<TScriptAction> script = ParseScript(scriptText, scriptName);

    // The transcript goes out as the dialog runs, so that a run that stops shows how far it got;
    // the module file is written only after the dialog closed normally.
    const bool modified = RunScriptedEdit(document, path, script, scriptName, out);
    // A transcript that did not reach its file ends the run before the module is written.
    FlushStandardOutput(out);
    if (modified) {
        const std::vector<TLeafValue> after = SnapshotProperty(component, path.Property);
        SaveEditedProperty(document, path, before, after, target);
    }
    return 0;
}
