/*
 * Makes a diagnostic from the exception that ended a run, and writes a diagnostic as lines of text
 * or as a JSON object. Both outputs give the diagnostic itself first and then its notes in stored
 * order.
 */
#include "host/output/Diagnostic.h"

#include "host/output/DiagnosticRules.h"

namespace {

void AddPlace(nlohmann::ordered_json& object, const TPlace& place) {
    if (place.File.empty())
        return;
    object["file"] = place.File;
    if (place.Line > 0) {
        object["line"] = place.Line;
        object["column"] = place.Column > 0 ? place.Column : 1;
    } else if (place.Byte) {
        object["byte"] = *place.Byte;
    }
}

} // namespace

TDiagnostic DiagnosticOfError(const std::exception& error) {
    // The pointer form of the cast gives null for an error of another type, where the reference
    // form would throw.
    if (const auto* placed = dynamic_cast<const EPlacedError*>(&error))
        return {TSeverity::Error, NotReadRule, PlaceOf(*placed), placed->Reason, {}, {}};
    return {TSeverity::Error, FailureRule, {}, error.what(), {}, {}};
}

void WriteDiagnosticText(TTextOutput& out, const TDiagnostic& diagnostic, bool colour) {
    out << PlacedMessage(diagnostic.Place, diagnostic.Severity, diagnostic.Text, colour);
    out.EndLine();
    for (const TNote& note : diagnostic.Notes) {
        out << PlacedMessage(note.Place, TSeverity::Note, note.Text, colour);
        out.EndLine();
    }
}

nlohmann::ordered_json DiagnosticJson(const TDiagnostic& diagnostic) {
    // ordered_json keeps insertion order, so the order of the statements below is the order of the
    // members in the output.
    nlohmann::ordered_json object{{"severity", SeverityName(diagnostic.Severity)}, {"rule", diagnostic.Rule}};
    if (!diagnostic.Property.empty())
        object["property"] = diagnostic.Property;
    AddPlace(object, diagnostic.Place);
    object["text"] = diagnostic.Text;
    if (diagnostic.Notes.empty())
        return object;
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const TNote& note : diagnostic.Notes) {
        nlohmann::ordered_json item = nlohmann::ordered_json::object();
        AddPlace(item, note.Place);
        item["text"] = note.Text;
        notes.push_back(std::move(item));
    }
    object["notes"] = std::move(notes);
    return object;
}
