/*
 * Builds the whole log as one JSON tree in memory and writes it to the stream at the end.
 * WriteSarifLog first lists the rules, then has Result turn each diagnostic into an entry, which
 * in turn uses PhysicalLocation for the diagnostic's own place and for those of its notes. Results
 * refer back to the rules by position, and relative files refer to the working folder by the
 * SourceRoot key, so these parts of the log must agree.
 */
#include "host/output/SarifLog.h"

#include "host/output/DiagnosticRules.h"
#include "host/output/JsonOutput.h"
#include "host/output/ProgramVersion.h"
#include "host/output/ToolPath.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// Artifacts name this key as their uriBaseId and the run's originalUriBaseIds gives it a value;
// with two different texts a relative uri could not be resolved.
constexpr const char* SourceRoot = "%SRCROOT%";

// SARIF's levels are the severities' names.
const char* LevelOf(TSeverity severity) { return SeverityName(severity); }

// The physical location of a place, or null for a place in no file (standard input).
json PhysicalLocation(const TPlace& place) {
    if (!NamesAFile(place))
        return nullptr;
    const TToolPath path = ToolPathOf(place.File);
    // nlohmann reads a braced list of pairs that each start with a string as an object, so this is
    // an object with the key "uri" and not an array.
    json artifact{{"uri", FileUriReference(path)}};
    if (path.Relative)
        artifact["uriBaseId"] = SourceRoot;
    json location{{"artifactLocation", std::move(artifact)}};
    // A line wins over a byte. A place with neither gets no region and so means the file as a
    // whole.
    if (place.Line > 0)
        location["region"] = {{"startLine", place.Line}, {"startColumn", place.Column > 0 ? place.Column : 1}};
    else if (place.Byte)
        location["region"] = {{"byteOffset", *place.Byte}};
    return location;
}

json Message(const std::string& text) { return {{"text", text}}; }

json Result(const TDiagnostic& diagnostic) {
    json result;
    result["ruleId"] = diagnostic.Rule;
    // ruleIndex counts from 0 into the driver's rules, which WriteSarifLog fills in the order of
    // DiagnosticRules: sorting or filtering one of the two alone would point results at the wrong
    // rule. A rule that is not found leaves ruleIndex out.
    const std::span<const TDiagnosticRule> rules = DiagnosticRules();
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (diagnostic.Rule == rules[i].Id)
            result["ruleIndex"] = i;
    result["level"] = LevelOf(diagnostic.Severity);
    // A byte of a binary file is in the region; the message is the text as it stands.
    result["message"] = Message(diagnostic.Text);
    // The property it is about is its logical location, a property of the module's.
    json location = json::object();
    if (json physical = PhysicalLocation(diagnostic.Place); !physical.is_null())
        location["physicalLocation"] = std::move(physical);
    if (!diagnostic.Property.empty())
        location["logicalLocations"] =
            json::array({{{"fullyQualifiedName", diagnostic.Property}, {"kind", "property"}}});
    if (!location.empty())
        result["locations"] = json::array({std::move(location)});
    if (!diagnostic.Notes.empty()) {
        json related = json::array();
        for (std::size_t i = 0; i < diagnostic.Notes.size(); ++i) {
            // Ids count from 1. A note whose place is in no file keeps its id and message and just
            // lacks the location.
            json note{{"id", i + 1}};
            if (json location = PhysicalLocation(diagnostic.Notes[i].Place); !location.is_null())
                note["physicalLocation"] = std::move(location);
            note["message"] = Message(diagnostic.Notes[i].Text);
            related.push_back(std::move(note));
        }
        result["relatedLocations"] = std::move(related);
    }
    return result;
}

} // namespace

void WriteSarifLog(std::ostream& out, const std::vector<TDiagnostic>& diagnostics) {
    json rules = json::array();
    for (const TDiagnosticRule& rule : DiagnosticRules())
        rules.push_back({{"id", rule.Id},
                         {"shortDescription", Message(rule.Text)},
                         {"defaultConfiguration", {{"level", LevelOf(rule.Level)}}}});
    json results = json::array();
    for (const TDiagnostic& diagnostic : diagnostics)
        results.push_back(Result(diagnostic));
    json run{{"tool",
              {{"driver",
                {{"name", "brelt-designer"},
                 {"version", std::string(ProgramVersion())},
                 {"semanticVersion", std::string(ProgramVersion())},
                 {"rules", std::move(rules)}}}}},
             {"originalUriBaseIds", {{SourceRoot, {{"uri", WorkingFolderUri()}}}}},
             {"results", std::move(results)}};
    // ordered_json keeps keys in the order they are inserted, so the log opens with $schema and
    // version.
    const json log{
        {"$schema", "https://docs.oasis-open.org/sarif/sarif/v2.1.0/errata01/os/schemas/sarif-schema-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs", json::array({std::move(run)})}};
    out << JsonText(log, 2) << "\n";
}
