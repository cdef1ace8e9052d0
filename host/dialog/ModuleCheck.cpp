/*
 * Gathers a module's invalid values, dialog problems and persistent field problems into one result
 * and derives an exit status from it. CheckModule runs each mapping's dialog first, then snapshots
 * the mapping to find the dataset behind each problem. Whether that dataset's fields could be read
 * is settled by NoFields and kept in FieldsKnown, which ExitStatus uses to tell a definite error
 * from one that could not be judged.
 */
#include "host/dialog/ModuleCheck.h"

#include "host/document/PropertySnapshot.h"
#include "host/output/SecretValues.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/rtl/Strings.h"

#include <algorithm>

namespace {

// Searches depth first and ignores case. The object passed in is not compared itself, only what
// lies below it.
const TFormObject* FindNamed(const TFormObject& parent, std::string_view name) {
    for (const TFormObject& child : parent.Children) {
        if (SameText(child.Name, name))
            return &child;
        if (const TFormObject* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}

// The dataset of the side that holds the stored value (Half.Field is of the side Half): the
// one that the side's data source (or dataset) reference names.
const TDataSet* SideDataSet(const std::vector<TLeafValue>& leaves, const std::string& property,
                            const std::string& storedPath) {
    // A problem that no box accounts for has an empty path, and a value directly under the
    // property has no dot: neither belongs to a side, so there is no dataset.
    const std::size_t dot = storedPath.find('.');
    if (dot == std::string::npos)
        return nullptr;
    // The dot stays in the prefix: for property Mapping and path ItemMapping.PathField the side is
    // "Mapping.ItemMapping.", which a sibling such as ItemMapping2 cannot match.
    const std::string side = property + "." + storedPath.substr(0, dot + 1);
    for (const TLeafValue& leaf : leaves) {
        if (leaf.Path.size() < side.size() || !SameText(leaf.Path.substr(0, side.size()), side))
            continue;
        const auto* object = std::get_if<TObject*>(&leaf.Value);
        if (object == nullptr || *object == nullptr)
            continue;
        // The first data source found settles the answer, even when it has no dataset and the
        // result is null; empty references before it are passed over.
        if (const auto* source = dynamic_cast<const TDataSource*>(*object))
            return source->DataSet();
        if (const auto* dataSet = dynamic_cast<const TDataSet*>(*object))
            return dataSet;
    }
    return nullptr;
}

// The module of the checked ones, or of those opened beside it, whose root owns the dataset.
TModuleDocument* OwnerOf(TModuleDocument& document, const TDataSet& dataSet) {
    if (dataSet.Owner() == &document.Root())
        return &document;
    for (TModuleDocument* other : document.Neighbours())
        if (dataSet.Owner() == &other->Root())
            return other;
    return nullptr;
}

// Why the side's dataset has no fields, at its line; nothing when its fields are known.
std::optional<TNoFieldsNote> NoFields(TModuleDocument& document, const TDataSet& dataSet) {
    // With no owner among the open modules nothing can be said about the fields, so they count as
    // known and the problem weighs as an error.
    TModuleDocument* owner = OwnerOf(document, dataSet);
    if (owner == nullptr)
        return std::nullopt;
    const TDataSetFields* fields = owner->Fields().Of(&dataSet);
    if (fields == nullptr || fields->Origin != TFieldOrigin::None)
        return std::nullopt;
    TNoFieldsNote note;
    note.File = owner->Path();
    note.DataSet = dataSet.Name();
    note.Why = fields->Reason;
    const TTreeExtract part = owner->TreeHolding({dataSet.Name()});
    // When the dataset is not found in the written tree, the note still goes out, with line and
    // column left at 0.
    if (const TFormObject* written = FindNamed(part.Root(), dataSet.Name())) {
        const TSourcePos at = part.FormTree().Position(written->HeaderSpan.Begin);
        note.Line = at.Line;
        note.Column = at.Column;
    }
    return note;
}

// A value as a message shows it: on one line, whitespace runs as one blank, at most 40
// characters, a password's as ***.
std::string ShownInMessage(const TKeptValue& kept) {
    constexpr int MaxShown = 40;
    std::string storage;
    const std::string_view shown = ShownKeptValue(kept.Name, kept.Text, storage);
    std::string line;
    for (const char c : shown) {
        const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        // A blank is added only after a non-blank character, which drops leading blanks and folds
        // runs; at most one is left at the end for the loop below to remove.
        if (!blank)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    // Copy counts from 1. A line of 40 is shown whole; one of 41 becomes its first 40 followed by
    // "...".
    return Length(line) <= MaxShown ? line : Copy(line, 1, MaxShown) + "...";
}

} // namespace

std::vector<TInvalidValue> InvalidValues(const TModuleDocument& document) {
    std::vector<TInvalidValue> values;
    for (const TLoadedObject& object : document.Objects())
        for (const TKeptValue& kept : document.KeptOf(object))
            if (kept.Reason == TKeptReason::Invalid)
                values.push_back({object.Component->Name(), kept.Name, kept.Line, kept.Column, InvalidValueText(kept)});
    return values;
}

std::string InvalidValueText(const TKeptValue& kept) {
    return kept.Name + " = " + ShownInMessage(kept) + ": " + kept.Why;
}

std::string TNoFieldsNote::Text() const { return DataSet + " has no fields" + (Why.empty() ? "" : ": " + Why); }

int TModuleCheck::ExitStatus() const {
    if (!Values.empty())
        return 1;
    bool unknownSides = false;
    for (const TMappingCheck& mapping : Mappings)
        for (const TCheckedProblem& problem : mapping.Problems) {
            if (problem.FieldsKnown)
                return 1;
            // Only remembered, not returned: a later problem on a side with known fields, or a
            // field error, must still turn the status into 1.
            unknownSides = true;
        }
    if (std::any_of(Fields.begin(), Fields.end(), [](const TFieldProblem& p) { return p.Error; }))
        return 1;
    return unknownSides ? 3 : 0;
}

TModuleCheck CheckModule(TModuleDocument& document, const std::vector<TPropertyPath>& paths) {
    TModuleCheck check;
    check.Values = InvalidValues(document);
    for (const TPropertyPath& path : paths) {
        TMappingCheck mapping{path, {}};
        const std::vector<TCheckProblem> problems = CheckProperty(document, path);
        // The sides' datasets as the mapping names them once its dialog has opened, which
        // gave them their fields.
        std::vector<TLeafValue> leaves;
        if (TComponent* component = document.FindComponent(path.Component))
            leaves = SnapshotProperty(*component, path.Property);
        // Starts empty for each mapping, so a dataset shared by two mappings gets its note once in
        // each.
        std::vector<const TDataSet*> noted;
        for (const TCheckProblem& problem : problems) {
            // FieldsKnown starts true and is recomputed only where there is a dataset, so a
            // problem without one makes the exit status 1.
            TCheckedProblem checked{problem, SideDataSet(leaves, path.Property, problem.StoredPath), true, {}, {}};
            if (checked.DataSet != nullptr) {
                checked.Cause = NoFields(document, *checked.DataSet);
                checked.FieldsKnown = !checked.Cause.has_value();
                // With three problems on one unreadable dataset, all three carry the Cause, but
                // only the first gets the Note.
                if (checked.Cause && std::find(noted.begin(), noted.end(), checked.DataSet) == noted.end()) {
                    noted.push_back(checked.DataSet);
                    checked.Note = checked.Cause;
                }
            }
            mapping.Problems.push_back(std::move(checked));
        }
        check.Mappings.push_back(std::move(mapping));
    }
    check.Fields = document.Fields().Problems();
    return check;
}
