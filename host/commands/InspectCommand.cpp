/*
 * Opens a module, settles its datasets' fields and writes what it holds as JSON or text, or its
 * problems alone as SARIF or GitHub annotations. For JSON and text, RunInspectCommand drives one
 * TInspectOutput in a fixed order: Root for the first object, Component for each of the others,
 * End, then Finish. Output is written as the objects are visited, while counts and unresolved
 * references build up until End writes them. The outermost JSON object is opened and closed by
 * RunInspectCommand, not by the class. The result is 0 whatever problems were found.
 */
#include "host/commands/InspectCommand.h"

#include "host/commands/InspectProblems.h"
#include "host/commands/LiveSettings.h"
#include "host/dialog/ClassEditors.h"
#include "host/dialog/ModuleCheck.h"
#include "host/document/ModuleDocument.h"
#include "host/document/ModuleSet.h"
#include "host/output/GithubAnnotations.h"
#include "host/output/JsonOutput.h"
#include "host/output/JsonWriter.h"
#include "host/output/Place.h"
#include "host/output/SarifLog.h"
#include "host/output/SecretValues.h"
#include "host/output/TextOutput.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/live/ConnectionClasses.h"
#include "platform/designide/PropertyEditorRegistry.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Holds pointers instead of copies: Kept takes them from the component's name and the kept value,
// and those strings must stay in place until End has written them.
struct TUnresolvedReference {
    const std::string* Component;
    const std::string* Property;
    const std::string* Reference;
    int Line;
};

// What inspect says of a module, component by component, written as it is found: JSON, or the
// text of it, with the same values and in the same order.
class TInspectOutput {
public:
    // Groups the problems by dataset, in their given order, so that Component finds a dataset's
    // own with one lookup. Only pointers are kept, so the caller's vector must outlive this object
    // and stay unchanged. Both writers sit on the same stream, and FJson decides which one is
    // given anything to write.
    TInspectOutput(const THostOptions& options, std::ostream& out, TDocumentFields& fields,
                   const std::vector<TFieldProblem>& problems)
        : FJson(options.Json), FFields(fields), FJsonOut(out), FText(out) {
        for (const TFieldProblem& problem : problems)
            FProblems[problem.DataSet].push_back(&problem);
    }

    // Must come first and only once: in JSON it leaves the "components" array open, for Component
    // to fill and End to close. The root is not counted in FComponents, but its kept values do
    // count towards FKept.
    void Root(const TModuleDocument& document, const TLoadedObject& object, const TModuleSet& modules) {
        const TRootDesign& design = document.RootDesign();
        if (FJson) {
            // JSON lists the other modules ahead of the root object, so they are keys of the
            // outermost object; the text puts them under the root's heading line.
            OtherModules(modules);
            FJsonOut.Key("root");
            FJsonOut.BeginObject();
            FJsonOut.Field("name", document.Root().Name());
            FJsonOut.Field("class", document.RootClassName());
            FJsonOut.Field("designsAs", design.DesignClass->ClassName);
            FJsonOut.Field("why", design.Reason);
            if (!document.AncestorFiles().empty()) {
                FJsonOut.Key("ancestors");
                FJsonOut.BeginArray();
                for (const std::string& file : document.AncestorFiles())
                    FJsonOut.String(file);
                FJsonOut.EndArray();
            }
            Kept(document.KeptOf(object), object, "  ");
            FJsonOut.EndObject();
            FJsonOut.Key("components");
            FJsonOut.BeginArray();
            return;
        }
        FText << document.Root().Name() << ": " << document.RootClassName() << ", designed as "
              << design.DesignClass->ClassName << " (" << design.Reason << ")";
        FText.EndLine();
        for (const std::string& file : document.AncestorFiles()) {
            FText << "  inherits the components of " << file;
            FText.EndLine();
        }
        OtherModules(modules);
        Kept(document.KeptOf(object), object, "  ");
    }

    // frames: the frame modules a placed frame took its components from.
    // kept: the values the object kept as written.
    void Component(const TLoadedObject& object, const std::vector<TKeptValue>& kept, TClassEditors& classEditors,
                   const std::vector<std::string>& frames) {
        TComponent* c = object.Component;
        // The class's lineage says which are datasets without a cast of each of thousands.
        auto* dataSet = c->ClassType()->InheritsFrom(FDataSetClass) ? dynamic_cast<TDataSet*>(c) : nullptr;
        // A component is looked up either as a dataset or as a connection, never as both. Each
        // pointer may be null, and what depends on it is then left out.
        const TConnectionOrigin* connection = dataSet != nullptr ? nullptr : FFields.ConnectionOf(c);
        const TDataSetFields* origin = dataSet != nullptr ? FFields.Of(dataSet) : nullptr;
        const std::vector<TClassEditors::TEntry>& editors = classEditors.Of(c->ClassType());
        ++FComponents;
        // Counted before the formats part ways, so End's summary gives the same figures in JSON
        // and in text.
        FUnknown += object.Known ? 0 : 1;
        if (FJson) {
            FJsonOut.BeginObject();
            FJsonOut.Field("name", c->Name());
            // Its owner's names before its own tell apart the components of frames placed
            // more than once (FormPharmacy.Frame1.lblQry, FormPharmacy.Frame2.lblQry).
            FJsonOut.Field("path", OwnerPath(*c));
            if (const TComponent* parent = c->GetParentComponent())
                FJsonOut.Field("parent", OwnerPath(*parent));
            // A line of 0 is no place in the module, so the key is left out rather than written as
            // 0.
            if (object.Line > 0)
                FJsonOut.Field("line", object.Line);
            FJsonOut.Field("class", object.ClassName());
            FJsonOut.Field("known", object.Known);
            // Left out for a plain object, so a reader must take a missing "kind" as the ordinary
            // case.
            if (object.Kind != TFormObjectKind::Object)
                FJsonOut.Field("kind", object.Kind == TFormObjectKind::Inherited ? "inherited" : "inline");
            if (!frames.empty()) {
                FJsonOut.Key("frameModules");
                FJsonOut.BeginArray();
                for (const std::string& file : frames)
                    FJsonOut.String(file);
                FJsonOut.EndArray();
            }
            // Written only for datasets: "dataSet" is true or missing, never false. "fields" is
            // there for each dataset, as an empty array when it has no fields.
            if (dataSet != nullptr) {
                FJsonOut.Field("dataSet", true);
                FJsonOut.Key("fields");
                FJsonOut.BeginArray();
                for (const TFieldDescription& f : dataSet->FieldDescriptions()) {
                    FJsonOut.BeginObject();
                    FJsonOut.Field("name", f.Name);
                    FJsonOut.Field("type", TypeName(f.DataType));
                    FJsonOut.Field("size", f.Size);
                    // Types without a precision leave the key out, so it is never written as 0.
                    if (f.Precision > 0)
                        FJsonOut.Field("precision", f.Precision);
                    FJsonOut.EndObject();
                }
                FJsonOut.EndArray();
            }
            if (connection != nullptr)
                Connection(*connection);
            if (origin != nullptr) {
                FJsonOut.Field("fieldsFrom", FieldOriginName(origin->Origin));
                if (!origin->Source.empty())
                    FJsonOut.Field("database", origin->Source);
                if (!origin->Reason.empty())
                    FJsonOut.Field("why", FFields.Why(*origin));
                // Only persistent fields that name a database can be compared with one. For these,
                // false means that the comparison did not take place; for others the key is
                // missing.
                if (origin->Origin == TFieldOrigin::PersistentFields && !origin->Source.empty())
                    FJsonOut.Field("comparedWithTheDatabase", origin->Compared);
                // Datasets without problems have no entry in the map, so "fieldProblems" is never
                // an empty array.
                if (const auto found = FProblems.find(dataSet); found != FProblems.end()) {
                    FJsonOut.Key("fieldProblems");
                    FJsonOut.BeginArray();
                    for (const TFieldProblem* problem : found->second) {
                        FJsonOut.BeginObject();
                        FJsonOut.Field("field", problem->Field->Name());
                        FJsonOut.Field("severity", problem->Error ? "error" : "warning");
                        FJsonOut.Field("text", problem->Text);
                        FJsonOut.Field("line", problem->Line);
                        FJsonOut.Field("column", problem->Column);
                        FJsonOut.EndObject();
                    }
                    FJsonOut.EndArray();
                }
            }
            Kept(kept, object, "    ");
            // Unlike "kept", which is written even when empty, "editors" is left out when the
            // class has none.
            if (!editors.empty()) {
                FJsonOut.Key("editors");
                FJsonOut.BeginArray();
                for (const TClassEditors::TEntry& e : editors) {
                    FJsonOut.BeginObject();
                    FJsonOut.Field("property", e.Prop->Name);
                    FJsonOut.Field("editor", e.Registration->EditorClass.Class->ClassName);
                    FJsonOut.EndObject();
                }
                FJsonOut.EndArray();
            }
            FJsonOut.EndObject();
            return;
        }
        FText << "  " << c->Name() << ": " << object.ClassName();
        // A class the host does not know can still stand in as a dataset; the text says so, since
        // the class name alone would not tell.
        if (!object.Known)
            FText << (dataSet != nullptr ? " (unknown class, a dataset)" : " (unknown class)");
        FText.EndLine();
        for (const std::string& file : frames) {
            FText << "    takes the components of " << file;
            FText.EndLine();
        }
        if (connection != nullptr) {
            FText << "    connection " << connection->Text;
            FText.EndLine();
            // The reason stands on a line of its own under the connection, where JSON has the key
            // "failure".
            if (!connection->Failure.empty()) {
                FText << "    did not connect: " << connection->Failure;
                FText.EndLine();
            }
        }
        if (origin != nullptr)
            PrintOrigin(*origin);
        if (dataSet != nullptr)
            for (const TFieldDescription& f : dataSet->FieldDescriptions()) {
                // A decimal's precision before its scale, as its type is written: ftBCD 12,2.
                FText << "    field " << f.Name << " " << TypeName(f.DataType) << " ";
                // Without a precision only the size follows the type, as in ftString 20.
                if (f.Precision > 0)
                    FText << f.Precision << ",";
                FText << f.Size;
                FText.EndLine();
            }
        // A component that is no dataset gets end() without a lookup, so the one condition covers
        // both it and a dataset without problems.
        if (const auto found = dataSet != nullptr ? FProblems.find(dataSet) : FProblems.end(); found != FProblems.end())
            for (const TFieldProblem* problem : found->second) {
                FText << "    " << (problem->Error ? "error" : "warning") << ": " << problem->Text << " (line "
                      << problem->Line << ")";
                FText.EndLine();
            }
        Kept(kept, object, "    ");
        for (const TClassEditors::TEntry& e : editors) {
            FText << "    " << e.Prop->Name << " edited by " << e.Registration->EditorClass.Class->ClassName;
            FText.EndLine();
        }
    }

    // Closes the array that Root opened, so no Component call may follow. The problems are written
    // in JSON only; the text output makes no use of them here.
    void End(const std::vector<TDiagnostic>& problems) {
        if (FJson) {
            FJsonOut.EndArray();
            FJsonOut.Key("problems");
            FJsonOut.BeginArray();
            for (const TDiagnostic& problem : problems)
                WriteJsonValue(FJsonOut, DiagnosticJson(problem));
            FJsonOut.EndArray();
            FJsonOut.Key("unresolved");
            FJsonOut.BeginArray();
            // These were gathered by Kept over the root and all components, in the order they were
            // met.
            for (const TUnresolvedReference& u : FUnresolved) {
                FJsonOut.BeginObject();
                FJsonOut.Field("component", *u.Component);
                FJsonOut.Field("property", *u.Property);
                FJsonOut.Field("reference", *u.Reference);
                FJsonOut.Field("line", u.Line);
                FJsonOut.EndObject();
            }
            FJsonOut.EndArray();
            FJsonOut.Key("summary");
            FJsonOut.BeginObject();
            FJsonOut.Field("components", static_cast<std::int64_t>(FComponents));
            FJsonOut.Field("unknownClasses", FUnknown);
            FJsonOut.Field("keptValues", FKept);
            FJsonOut.Key("keptByReason");
            FJsonOut.BeginObject();
            // JSON gives each reason, with 0 where it kept nothing, so that the set of keys does
            // not change from module to module. The counters are indexed by the reason's own
            // value, so the values of TKeptReason must run from 0 without gaps and all be in
            // KeptReasons.
            for (const TKeptReason reason : KeptReasons)
                FJsonOut.Field(TJsonName::Of(KeptReasonName(reason).Key), FKeptBy[static_cast<std::size_t>(reason)]);
            FJsonOut.EndObject();
            FJsonOut.Field("unresolvedReferences", static_cast<std::int64_t>(FUnresolved.size()));
            FJsonOut.EndObject();
            return;
        }
        for (const TUnresolvedReference& u : FUnresolved) {
            FText << "unresolved: " << *u.Component << "." << *u.Property << " = " << *u.Reference << " (line "
                  << u.Line << ")";
            FText.EndLine();
        }
        FText << FComponents << " components, " << FUnknown << " of unknown classes, " << FKept << " values kept";
        // Why they were kept, each reason that kept any, as the kept values' own lines name it.
        const char* separator = " (";
        // The separator opens the bracket before the first reason and becomes a comma after it.
        // Counts of 3, 0 and 2 give "5 values kept (A: 3, C: 2)", with the second reason passed
        // over.
        for (const TKeptReason reason : KeptReasons)
            if (const int count = FKeptBy[static_cast<std::size_t>(reason)]; count > 0) {
                FText << separator << KeptReasonName(reason).Words << ": " << count;
                separator = ", ";
            }
        // The bracket was opened only if some counter is above 0. That is the same condition as
        // here, because Kept raises one counter for each value it adds to FKept.
        if (FKept > 0)
            FText << ")";
        FText << ", " << FUnresolved.size() << " unresolved references";
        FText.EndLine();
    }

    // Lets the caller write the outermost object and its first keys around what Root, Component
    // and End write.
    TJsonWriter& Json() { return FJsonOut; }
    // Finishes both writers, though only one was given content. The caller writes to the stream
    // itself only after this, so that its text comes last.
    void Finish() {
        FJsonOut.Finish();
        FText.Finish();
    }

private:
    // A connection as its settings, where the host could follow it: never its password.
    void Connection(const TConnectionOrigin& connection) {
        FJsonOut.Key("connection");
        FJsonOut.BeginObject();
        FJsonOut.Field("text", connection.Text);
        // When the settings could not be worked out, only the connection's text and any failure
        // are written.
        if (const std::optional<TConnectionSettings>& settings = connection.Settings) {
            FJsonOut.Field("library", LibraryText(settings->Library));
            FJsonOut.Field("driver", DriverText(settings->Driver));
            // Keys are paired with pointers, so no string is copied, and empty settings are left
            // out rather than written as "". Values in this table are written as they stand, so a
            // setting that must not be shown has no place in it.
            const std::pair<const char*, const std::string*> fields[] = {
                {"database", &settings->Database}, {"databaseFile", &settings->MappedDatabase},
                {"server", &settings->Host},       {"port", &settings->Port},
                {"user", &settings->User},         {"characterSet", &settings->CharacterSet}};
            for (const auto& [key, value] : fields)
                if (!value->empty())
                    FJsonOut.Field(TJsonName::Of(key), *value);
        }
        if (!connection.Failure.empty())
            FJsonOut.Field("failure", connection.Failure);
        FJsonOut.EndObject();
    }

    // Which modules were opened beside it, and why: given, or named by one of its references.
    void OtherModules(const TModuleSet& modules) {
        // JSON gets the array even when no other module was opened; the text then says nothing.
        if (FJson) {
            FJsonOut.Key("otherModules");
            FJsonOut.BeginArray();
        }
        for (const TOtherModule& other : modules.Others()) {
            if (FJson) {
                FJsonOut.BeginObject();
                FJsonOut.Field("path", other.Path);
                FJsonOut.Field("why", other.Why);
                // Without a document the module could not be opened. The cause is then the
                // exception, if there is one, and otherwise the text in Failure.
                if (other.Document != nullptr)
                    FJsonOut.Field("root", other.Document->Root().Name());
                else
                    FJsonOut.Field("failure", other.Error ? ErrorText(other.Error) : other.Failure);
                FJsonOut.EndObject();
            } else if (other.Document != nullptr) {
                FText << "  opened beside it: " << other.Document->Root().Name() << " (" << other.Path << ", "
                      << other.Why << ")";
                FText.EndLine();
            } else {
                FText << "  could not open " << other.Path << " (" << other.Why
                      << "): " << (other.Error ? ErrorText(other.Error) : other.Failure);
                FText.EndLine();
            }
        }
        if (FJson)
            FJsonOut.EndArray();
    }

    // Writes an object's kept values and, in both formats, adds them to the totals for End. Two
    // unresolved values and one event add 2 to FUnresolved, 2 and 1 to their counters and 3 to
    // FKept.
    void Kept(const std::vector<TKeptValue>& kept, const TLoadedObject& object, const char* indent) {
        if (FJson) {
            FJsonOut.Key("kept");
            // Most components keep nothing.
            if (kept.empty()) {
                // Returning before the totals loses nothing, as an empty list would add 0 to each
                // of them.
                FJsonOut.EmptyArray();
                return;
            }
            FJsonOut.BeginArray();
        }
        for (const TKeptValue& value : kept) {
            // A password is never shown, of whatever class and in whatever shape: each value that
            // is printed goes through ShownKeptValue; the text lists others by name alone.
            if (FJson) {
                FJsonOut.BeginObject();
                FJsonOut.Field("name", value.Name);
                FJsonOut.Field("value", ShownKeptValue(value.Name, value.Text, FShownStorage));
                FJsonOut.Field("line", value.Line);
                FJsonOut.Field("reason", KeptReasonText(value));
                FJsonOut.EndObject();
            } else if (value.Reason == TKeptReason::Invalid) {
                // As check says it: the environment would not open the module.
                FText << indent << "error: " << InvalidValueText(value) << " (line " << value.Line << ")";
                FText.EndLine();
            } else if (value.Reason == TKeptReason::Event) {
                FText << indent << "event " << value.Name << " = "
                      << ShownKeptValue(value.Name, value.Text, FShownStorage) << " (line " << value.Line << ")";
                FText.EndLine();
            } else {
                FText << indent << "kept " << value.Name << " (line " << value.Line << ", " << KeptReasonText(value)
                      << ")";
                FText.EndLine();
            }
            // Only the addresses are stored, so the component's name and the kept values must not
            // be moved or changed before End.
            if (value.Reason == TKeptReason::Unresolved)
                FUnresolved.push_back({&object.Component->Name(), &value.Name, &value.Text, value.Line});
            // Raised once for each value in either format; End's brackets depend on these counters
            // adding up to FKept.
            ++FKeptBy[static_cast<std::size_t>(value.Reason)];
        }
        FKept += static_cast<int>(kept.size());
        if (FJson)
            FJsonOut.EndArray();
    }

    // A field type's name, as FieldTypeName gives it, without a copy of it for each field.
    std::string_view TypeName(TFieldType type) {
        // Takes the name from the enumeration's own table by ordinal, which fits only if the
        // enumeration starts at 0 without gaps. Anything beyond the table goes through
        // FieldTypeName into a buffer that the next such call overwrites, so the view must be used
        // before then.
        const auto ordinal = static_cast<std::size_t>(type);
        if (ordinal < FTypeNames.size())
            return FTypeNames[ordinal];
        FTypeNameStorage = FieldTypeName(type);
        return FTypeNameStorage;
    }

    // Prints one line for one of three cases: persistent fields with a database to compare with,
    // fields from some other known origin, or no fields at all.
    void PrintOrigin(const TDataSetFields& origin) {
        const std::string& database = origin.Source;
        // Persistent fields that name a database are compared with its result, or say why not.
        if (origin.Origin == TFieldOrigin::PersistentFields && !database.empty()) {
            if (origin.Compared)
                FText << "    fields from persistent fields, compared with the database (" << database << ")";
            else
                FText << "    fields from persistent fields, not compared with the database: " << FFields.Why(origin)
                      << " (" << database << ")";
            FText.EndLine();
            return;
        }
        // Persistent fields that name no database come here too, and are then printed without a
        // bracket.
        if (origin.Origin != TFieldOrigin::None) {
            FText << "    fields from " << FieldOriginName(origin.Origin);
            if (!database.empty())
                FText << " (" << database << ")";
            FText.EndLine();
            return;
        }
        // No origin was found for the fields; the reason and the database are added where they are
        // known.
        FText << "    no fields";
        if (!origin.Reason.empty())
            FText << ": " << FFields.Why(origin);
        if (!database.empty())
            FText << " (" << database << ")";
        FText.EndLine();
    }

    bool FJson;
    // Asked for connections and field origins, and for the wording of the reasons that go with
    // them.
    TDocumentFields& FFields;
    // The persistent fields that do not fit their databases, by dataset: few, if any.
    std::unordered_map<const TDataSet*, std::vector<const TFieldProblem*>> FProblems;
    // Fetched once, as Component compares each object's class with it.
    const TClass FDataSetClass = TDataSet::StaticClass();
    // A reference to the type information's own table, so TypeName can hand out views of its
    // strings without copying.
    const std::vector<std::string>& FTypeNames = TypeInfoOf<TFieldType>()->EnumNames;
    std::string FTypeNameStorage;
    // One buffer passed to each ShownKeptValue call; what the call returns is written at once and
    // not held on to.
    std::string FShownStorage;
    TJsonWriter FJsonOut;
    TTextOutput FText;
    // Counts the calls of Component, so the root is not included.
    std::size_t FComponents = 0;
    int FUnknown = 0;
    int FKept = 0;
    // One counter for each reason, all starting at 0 and indexed by the reason's value.
    std::array<int, std::size(KeptReasons)> FKeptBy{};
    std::vector<TUnresolvedReference> FUnresolved;
};

} // namespace

int RunInspectCommand(const THostOptions& options, std::ostream& out) {
    // Owns the document that everything below borrows from, so it must live until the output is
    // finished.
    TOpenedModule opened(options.Module, options.OtherModules, LiveSettingsOf(options));
    TModuleDocument& document = *opened;
    // Every dataset's fields at once, in one read of the module's text, and each connection's
    // session tried by its datasets before the connection is written.
    document.Fields().GiveAll();
    // Taken after GiveAll, when the fields are settled. The vector must stay as it is from here
    // on, because TInspectOutput keeps pointers into it.
    const std::vector<TFieldProblem> fieldProblems = document.Fields().Problems();
    const std::vector<TDiagnostic> problems = InspectProblems(document, opened.Modules(), fieldProblems);
    // The formats for tools give the problems alone.
    const TOutputFormat format = options.Format.value_or(TOutputFormat::Text);
    // The two tool formats are settled before options.Json is looked at, so they win if both are
    // set. They return without visiting the objects one by one.
    if (format == TOutputFormat::Sarif) {
        WriteSarifLog(out, problems);
        return 0;
    }
    if (format == TOutputFormat::Github) {
        TTextOutput text(out);
        WriteGithubAnnotations(text, problems);
        text.Finish();
        return 0;
    }
    // The first object is the module's root: it goes to Root, and the loop starts at 1 so that it
    // is not written again as a component. The list must therefore hold at least one object.
    const std::vector<TLoadedObject>& objects = document.Objects();
    TClassEditors classEditors;
    TInspectOutput output(options, out, document.Fields(), fieldProblems);
    // Opened here and closed after End, so that "module" is the first key, ahead of what Root
    // writes.
    if (options.Json) {
        output.Json().BeginObject();
        output.Json().Field("module", options.Module);
    }
    output.Root(document, objects.front(), opened.Modules());
    // The prefetch stops where nothing lies 8 ahead: with 20 objects the last one fetched early is
    // number 19, at i = 11, and the rest are written without it. It is only a hint and does not
    // affect the output.
    for (std::size_t i = 1; i < objects.size(); ++i) {
        // Each component is read here for the first time since the load: asked for a few
        // ahead, they come while others are written, rather than one wait each.
        if (i + 8 < objects.size())
            __builtin_prefetch(objects[i + 8].Component);
        output.Component(objects[i], document.KeptOf(objects[i]), classEditors,
                         document.FrameFilesOf(objects[i].Component));
    }
    output.End(problems);
    if (options.Json)
        output.Json().EndObject();
    // The outermost object must be closed before this, and the newline for JSON goes straight to
    // the stream after it, so that it ends the output.
    output.Finish();
    if (options.Json)
        out << "\n";
    return 0;
}
