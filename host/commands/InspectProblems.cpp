/*
 * Gathers what is wrong with one opened module into a single list of diagnostics, each with a
 * severity, a rule name, a place and the property it concerns. Invalid values and field problems
 * arrive with their own line and column and are only converted. Problems tied to a component are
 * first collected without a place, then located together through one extract of the form tree. The
 * list is grouped by kind, not sorted by line: invalid values, modules that did not open,
 * component problems, field problems.
 */
#include "host/commands/InspectProblems.h"

#include "host/output/DiagnosticRules.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Strings.h"

#include <unordered_map>

namespace {

// The place of a component's header in the module, or of one of its values when property
// names one: found in one part of the tree that holds every component asked for, as few
// components have problems.
class TPlaces {
public:
    TPlaces(const TModuleDocument& document, const std::vector<std::string_view>& names)
        : FDocument(document), FPart(document.TreeHolding(names)) {}

    // Starts from the line recorded at load, column 1, and refines it only as far as the extract
    // allows. With a property the place moves from the header to that property's name; a property
    // that is not found leaves it at the header.
    TPlace Of(const TLoadedObject& object, const std::string& property = {}) const {
        TPlace place{FDocument.Path(), object.Line, 1, {}};
        const TFormObject* written = Find(FPart.Root(), object.Component->Name(), object.Line);
        if (written == nullptr)
            return place;
        std::uint32_t at = written->HeaderSpan.Begin;
        for (const TFormProperty& prop : written->Properties)
            if (!property.empty() && SameText(prop.Name, property))
                at = FPart.FormTree().NameSpan(prop).Begin;
        const TSourcePos position = FPart.FormTree().Position(at);
        // A position without a line keeps the fallback place set above.
        if (position.Line > 0) {
            place.Line = position.Line;
            place.Column = position.Column;
        }
        return place;
    }

private:
    // The object of that name whose header stands on that line (a placed frame's components
    // share names), else the first of that name.
    const TFormObject* Find(const TFormObject& object, std::string_view name, int line) const {
        const TFormObject* first = nullptr;
        Visit(object, name, line, first);
        return first;
    }
    bool Visit(const TFormObject& object, std::string_view name, int line, const TFormObject*& found) const {
        if (SameText(object.Name, name)) {
            if (found == nullptr)
                found = &object;
            if (FPart.FormTree().Line(object.HeaderSpan.Begin) == line) {
                found = &object;
                return true;
            }
        }
        for (const TFormObject& child : object.Children)
            if (Visit(child, name, line, found))
                return true;
        return false;
    }

    const TModuleDocument& FDocument;
    TTreeExtract FPart;
};

} // namespace

// Climbs the owner chain and puts each name in front: lblQry becomes Frame1.lblQry, then
// FormPharmacy.Frame1.lblQry. An owner with an empty name still adds its dot.
std::string OwnerPath(const TComponent& component) {
    std::string path = component.Name();
    for (const TComponent* owner = component.Owner(); owner != nullptr; owner = owner->Owner())
        path = owner->Name() + "." + path;
    return path;
}

std::vector<TDiagnostic> InspectProblems(TModuleDocument& document, const TModuleSet& modules,
                                         const std::vector<TFieldProblem>& fieldProblems) {
    const std::vector<TLoadedObject>& objects = document.Objects();
    TDocumentFields& fields = document.Fields();
    const TClass dataSetClass = TDataSet::StaticClass();
    // What each component with a problem has, found first, then placed at once.
    struct TFound {
        // Points into the document's object list, which must stay unchanged until the places are
        // worked out.
        const TLoadedObject* Object;
        TSeverity Severity;
        const char* Rule;
        std::string Property;
        std::string Text;
        std::string Value; // the property whose value the problem is at; empty: the header
    };
    std::vector<TFound> found;
    std::vector<std::string_view> names;
    for (const TLoadedObject& object : objects) {
        TComponent* c = object.Component;
        // Remembered so that a component with several problems adds its name just once below.
        const std::size_t before = found.size();
        // Values kept for any other reason are passed over here. The value's name is stored twice:
        // behind the component's name as the property reported, and alone as the place to look up.
        for (const TKeptValue& value : document.KeptOf(object))
            if (value.Reason == TKeptReason::Unresolved)
                found.push_back({&object, TSeverity::Warning, "unresolved-reference", c->Name() + "." + value.Name,
                                 value.Text + " names no component of the module or of a module opened beside it",
                                 value.Name});
        // A dataset is asked only about its fields, any other component only about its connection,
        // so one component never gets both reports.
        auto* dataSet = c->ClassType()->InheritsFrom(dataSetClass) ? dynamic_cast<TDataSet*>(c) : nullptr;
        if (dataSet == nullptr) {
            if (const TConnectionOrigin* connection = fields.ConnectionOf(c);
                connection != nullptr && !connection->Failure.empty())
                found.push_back({&object,
                                 TSeverity::Warning,
                                 "not-connected",
                                 c->Name(),
                                 c->Name() + " did not connect: " + connection->Failure,
                                 {}});
        } else if (const TDataSetFields* origin = fields.Of(dataSet);
                   origin != nullptr && origin->Origin == TFieldOrigin::None && !origin->Reason.empty()) {
            found.push_back({&object,
                             TSeverity::Note,
                             "no-fields",
                             c->Name(),
                             c->Name() + " has no fields: " + fields.Why(*origin),
                             {}});
        }
        if (found.size() > before && !c->Name().empty())
            names.push_back(c->Name());
    }
    std::vector<TDiagnostic> diagnostics;
    for (const TInvalidValue& value : InvalidValues(document))
        diagnostics.push_back(InvalidValueDiagnostic(document.Path(), value));
    for (const TOtherModule& other : modules.Others()) {
        // A module that has a document did open and needs no report.
        if (other.Document != nullptr)
            continue;
        // Holds if nothing better is known: the module's path with line and column 0, and the
        // recorded failure text.
        TDiagnostic diagnostic{TSeverity::Warning, "module-not-opened", {other.Path, 0, 0, {}}, other.Failure, {}, {}};
        // Rethrowing the stored exception recovers its type: an EPlacedError supplies its own
        // place and reason, while any other exception is swallowed and the defaults stand.
        try {
            if (other.Error)
                std::rethrow_exception(other.Error);
        } catch (const EPlacedError& e) {
            diagnostic.Place = PlaceOf(e);
            diagnostic.Text = e.Reason;
        } catch (...) {
        }
        // Added after the catch blocks so that the prefix stands before either text.
        diagnostic.Text = "could not open " + other.Path + " (" + other.Why + "): " + diagnostic.Text;
        diagnostics.push_back(std::move(diagnostic));
    }
    // The tree extract is made only when some component has a problem, and once for all the names.
    if (!found.empty()) {
        const TPlaces places(document, names);
        for (TFound& f : found)
            diagnostics.push_back(
                {f.Severity, f.Rule, places.Of(*f.Object, f.Value), std::move(f.Text), {}, std::move(f.Property)});
    }
    for (const TFieldProblem& problem : fieldProblems)
        diagnostics.push_back(FieldProblemDiagnostic(document.Path(), problem));
    return diagnostics;
}

// A value without a component name is reported under its property alone.
TDiagnostic InvalidValueDiagnostic(const std::string& file, const TInvalidValue& value) {
    return {TSeverity::Error,
            "invalid-value",
            {file, value.Line, value.Column, {}},
            value.Text,
            {},
            value.Component.empty() ? value.Property : value.Component + "." + value.Property};
}

// The property is the field's FieldName, as in qryItemsQty.FieldName. When the field is null or
// has no name, the dataset's name stands in, so DataSet must be set then.
TDiagnostic FieldProblemDiagnostic(const std::string& file, const TFieldProblem& problem) {
    const std::string field = problem.Field != nullptr ? problem.Field->Name() : std::string();
    return {problem.Error ? TSeverity::Error : TSeverity::Warning,
            problem.Error ? "field-not-found" : "field-differs",
            {file, problem.Line, problem.Column, {}},
            problem.Text,
            {},
            field.empty() ? problem.DataSet->Name() : field + ".FieldName"};
}
