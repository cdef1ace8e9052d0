/*
 * Runs the host's commands: listing packages, inspecting a module, checking its mapping properties
 * and editing one of them. Each command writes to the stream it is given and returns the exit
 * code, which is 1 only when a check finds something wrong; failures that arrive as exceptions
 * pass through to the caller. The three module commands open the document first and call
 * GiveLiveFields before they look at properties or fields. Inspect and check gather their results
 * as JSON, then either print that JSON or derive the text lines from it, so both forms report the
 * same findings.
 */
#include "host/Commands.h"

#include "host/ClassEditors.h"
#include "host/EditSession.h"
#include "host/JsonOutput.h"
#include "host/LiveFields.h"
#include "host/MappingSearch.h"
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

// Gives one entry for each field description, in their order, and an empty array when there are
// none. The text form of inspect reads the same three keys back, so a renamed key must change
// there too.
json FieldsJson(TDataSet& dataSet) {
    json fields = json::array();
    for (const TFieldDescription& f : dataSet.FieldDescriptions())
        fields.push_back({{"name", f.Name}, {"type", FieldTypeName(f.DataType)}, {"size", f.Size}});
    return fields;
}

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
        // The empty results array keeps the key that an ordinary check writes, so a reader of the
        // JSON can look for it in both cases.
        out << json{{"module", options.Module},
                    {"results", json::array()},
                    {"mappingProperties", edited},
                    {"unchecked", std::move(strays)}}
                   .dump(2)
            << "\n";
    } else {
        // Joins the names with a comma between them only: A and B become "A, B". With no names it
        // stays empty, and the message below puts a phrase in its place.
        std::string looked;
        for (const std::string& e : edited)
            looked += (looked.empty() ? "" : ", ") + e;
        out << document.Path() << ": no mapping to check: no component has a property that a dialog edits ("
            << (looked.empty() ? std::string("the loaded packages edit none") : looked) << ")\n";
        for (const TUncheckedValues& u : unchecked)
            out << document.Path() << ":" << u.Line << ":" << u.Column << ": error: " << u.Component << " is a "
                << u.ClassName << ", which has no property " << u.Property << ": its " << u.Property
                << " values are not checked\n";
    }
    return unchecked.empty() ? 0 : 1;
}

} // namespace

int RunPackagesCommand(const THostOptions& options, const THostPackages& packages, std::ostream& out) {
    if (options.Json)
        out << JsonText(packages.Json(), 2) << "\n";
    else
        packages.PrintText(out);
    return 0;
}

// Builds the whole result as JSON even when text is wanted. Optional keys (ancestors, kind,
// dataSet, fields, editors) are left out rather than set empty, and the text part tests for those
// it prints before reading them.
int RunInspectCommand(const THostOptions& options, std::ostream& out) {
    TLastDocument last(options.Module);
    TModuleDocument& document = *last;
    // The report is needed again for each component's origin below; check and edit make the same
    // call but drop its result.
    const TLiveFieldsReport live = GiveLiveFields(document, options.Connect, options.Connections);
    json components = json::array();
    json unresolved = json::array();
    int unknown = 0;
    int kept = 0;
    // Besides returning an object's kept values, this adds to the kept count and the unresolved
    // list. It must therefore run exactly once for each object, and before the summary is made: a
    // root with 2 kept values and one component with 3 give a count of 5.
    auto keptJson = [&](const TLoadedObject& object) {
        json values = json::array();
        for (const TKeptValue& value : object.Kept) {
            // A connection's password is never shown.
            values.push_back({{"name", value.Name},
                              {"value", ShownConnectionValue(object.ClassName, value.Name, value.Text)},
                              {"line", value.Line},
                              {"reason", KeptReasonName(value.Reason)}});
            // An unresolved reference is listed twice on purpose: among its component's kept
            // values, and in the list for the whole module.
            if (value.Reason == TKeptReason::Unresolved)
                unresolved.push_back({{"component", object.Component->Name()},
                                      {"property", value.Name},
                                      {"reference", value.Text},
                                      {"line", value.Line}});
        }
        kept += static_cast<int>(object.Kept.size());
        return values;
    };
    TComponent& root = document.Root();
    const std::vector<TLoadedObject>& objects = document.Objects();
    TClassEditors classEditors;
    json rootEntry{{"name", root.Name()},
                   {"class", document.RootClassName()},
                   {"designsAs", document.RootDesign().DesignClass->ClassName},
                   {"why", document.RootDesign().Reason}};
    if (!document.AncestorFiles().empty())
        rootEntry["ancestors"] = document.AncestorFiles();
    // The first object is the root, so the list must not be empty. The loop below starts at 1,
    // which keeps the root out of the component and unknown-class counts, though its kept values
    // do count.
    rootEntry["kept"] = keptJson(objects.front());
    for (std::size_t i = 1; i < objects.size(); ++i) {
        const TLoadedObject& object = objects[i];
        TComponent* c = object.Component;
        json entry{{"name", c->Name()}, {"class", object.ClassName}, {"known", object.Known}};
        // A plain object gets no kind, so a missing key means an ordinary component.
        if (object.Kind != TFormObjectKind::Object)
            entry["kind"] = object.Kind == TFormObjectKind::Inherited ? "inherited" : "inline";
        unknown += object.Known ? 0 : 1;
        // The test is on the component's real type, not on its class being known, so an object of
        // an unknown class can still be shown as a dataset with fields.
        if (auto* dataSet = dynamic_cast<TDataSet*>(c)) {
            entry["dataSet"] = true;
            entry["fields"] = FieldsJson(*dataSet);
        }
        AddOriginJson(entry, live, c);
        entry["kept"] = keptJson(object);
        json editors = json::array();
        for (const TClassEditors::TEntry& e : classEditors.Of(c->ClassType()))
            editors.push_back({{"property", e.Prop->Name}, {"editor", e.Registration->EditorClass.Class->ClassName}});
        if (!editors.empty())
            entry["editors"] = std::move(editors);
        components.push_back(std::move(entry));
    }
    // Must come before the result is put together: components and unresolved are moved from there,
    // and their sizes would then read as 0. The summary itself is copied into the result, because
    // the last text line still reads it.
    json summary{{"components", components.size()},
                 {"unknownClasses", unknown},
                 {"keptValues", kept},
                 {"unresolvedReferences", unresolved.size()}};
    json result{{"module", options.Module},
                {"root", std::move(rootEntry)},
                {"components", std::move(components)},
                {"unresolved", std::move(unresolved)},
                {"summary", summary}};
    if (options.Json) {
        out << JsonText(std::move(result), 2) << "\n";
        return 0;
    }
    auto printKept = [&](const json& values, const char* indent) {
        for (const json& v : values) {
            if (v["reason"] == KeptReasonName(TKeptReason::Event))
                out << indent << "event " << v["name"].get<std::string>() << " = " << v["value"].get<std::string>()
                    << " (line " << v["line"].get<int>() << ")\n";
            else
                out << indent << "kept " << v["name"].get<std::string>() << " (line " << v["line"].get<int>() << ", "
                    << v["reason"].get<std::string>() << ")\n";
        }
    };
    const json& r = result["root"];
    out << r["name"].get<std::string>() << ": " << r["class"].get<std::string>() << ", designed as "
        << r["designsAs"].get<std::string>() << " (" << r["why"].get<std::string>() << ")\n";
    // Reading a missing key through a const json reference is undefined, so the key is tested
    // first.
    if (r.contains("ancestors"))
        for (const json& a : r["ancestors"])
            out << "  inherits the components of " << a.get<std::string>() << "\n";
    printKept(r["kept"], "  ");
    for (const json& c : result["components"]) {
        out << "  " << c["name"].get<std::string>() << ": " << c["class"].get<std::string>();
        if (!c["known"].get<bool>())
            out << (c.contains("dataSet") ? " (unknown class, a dataset)" : " (unknown class)");
        out << "\n";
        PrintOrigin(out, c, "    ");
        if (c.contains("fields"))
            for (const json& f : c["fields"])
                out << "    field " << f["name"].get<std::string>() << " " << f["type"].get<std::string>() << " "
                    << f["size"].get<int>() << "\n";
        printKept(c["kept"], "    ");
        if (c.contains("editors"))
            for (const json& e : c["editors"])
                out << "    " << e["property"].get<std::string>() << " edited by " << e["editor"].get<std::string>()
                    << "\n";
    }
    for (const json& u : result["unresolved"])
        out << "unresolved: " << u["component"].get<std::string>() << "." << u["property"].get<std::string>() << " = "
            << u["reference"].get<std::string>() << " (line " << u["line"].get<int>() << ")\n";
    out << summary["components"].get<int>() << " components, " << unknown << " of unknown classes, " << kept
        << " values kept, " << summary["unresolvedReferences"].get<int>() << " unresolved references\n";
    return 0;
}

// Checks the properties named in the options, or every one DialogProperties finds when none is
// named. All named paths are parsed and passed to RequireDialogEditor before the first is checked,
// so an exception there comes before any result is printed.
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
    // Only reached with no paths when no property was named, as each named one adds a path.
    if (paths.empty())
        return ReportNoMapping(options, document, out);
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
        // Has to stand before the next statement, which moves problems away: a moved-from array
        // reads as empty, and the check would then return 0 despite its findings.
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
    // One path with a problem is enough for 1, however many others are ok, and the output form
    // makes no difference.
    return anyProblem ? 1 : 0;
}

int RunEditCommand(const THostOptions& options, std::istream& scriptInput, std::ostream& out) {
    TLastDocument last(options.Module);
    TModuleDocument& document = *last;
    GiveLiveFields(document, options.Connect, options.Connections);
    // Only the first named property is edited; at() throws if there is none.
    const TPropertyPath path = TPropertyPath::Parse(options.Properties.at(0));
    RequireDialogEditor(document, path);
    // The pointer is dereferenced untested, so the path must name a component of this document by
    // now.
    TComponent& component = *document.FindComponent(path.Component);
    // Taken before any dialog runs, since saving needs the values from both before and after the
    // edit.
    const std::vector<TLeafValue> before = SnapshotProperty(component, path.Property);
    // Without an output path the module's own file is the one written.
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
    // A dash reads standard input to its end. Empty input leaves an empty script text, which is
    // parsed like any other.
    if (options.Script == "-") {
        scriptName = "<stdin>";
        std::ostringstream text;
        text << scriptInput.rdbuf();
        scriptText = text.str();
    } else {
        scriptText = ReadTextFile(options.Script);
    }
    // The whole script is parsed before the dialog starts, so a syntax error on its last line
    // stops the run before the first action.
    const std::vector<TScriptAction> script = ParseScript(scriptText, scriptName);

    // The transcript goes out as the dialog runs, so that a run that stops shows how far it got;
    // the module file is written only after the dialog closed normally.
    const bool modified = RunScriptedEdit(document, path, script, scriptName, out);
    // A transcript that did not reach its file ends the run before the module is written.
    FlushStandardOutput(out);
    // An unmodified property writes nothing, not even a copy to a separate output path, and the
    // command still returns 0.
    if (modified) {
        const std::vector<TLeafValue> after = SnapshotProperty(component, path.Property);
        SaveEditedProperty(document, path, before, after, target);
    }
    return 0;
}
