/*
 * Packs diagnostics into nested JSON arrays and rebuilds them from such arrays. Parts are known by
 * position alone, with no member names, so the packing and unpacking functions must change
 * together.
 */
#include "host/output/DiagnosticWire.h"

namespace {

using json = nlohmann::ordered_json;

json PackedPlace(const TPlace& place) {
    json packed = json::array({place.File, place.Line, place.Column});
    if (place.Byte)
        packed.push_back(*place.Byte);
    return packed;
}

// The checked at() and get() raise the library's exception for a missing element or one of the
// wrong type.
TPlace UnpackedPlace(const json& packed) {
    TPlace place{packed.at(0).get<std::string>(), packed.at(1).get<int>(), packed.at(2).get<int>(), {}};
    if (packed.size() > 3)
        place.Byte = packed.at(3).get<std::size_t>();
    return place;
}

} // namespace

json PackedDiagnostics(const std::vector<TDiagnostic>& diagnostics) {
    json list = json::array();
    for (const TDiagnostic& d : diagnostics) {
        json notes = json::array();
        for (const TNote& note : d.Notes)
            notes.push_back(json::array({PackedPlace(note.Place), note.Text}));
        list.push_back(json::array(
            {static_cast<int>(d.Severity), d.Rule, PackedPlace(d.Place), d.Text, std::move(notes), d.Property}));
    }
    return list;
}

std::vector<TDiagnostic> UnpackedDiagnostics(const json& packed) {
    std::vector<TDiagnostic> diagnostics;
    for (const json& item : packed) {
        TDiagnostic& d = diagnostics.emplace_back();
        const int severity = item.at(0).get<int>();
        // The number is matched against known severities rather than cast, so one that fits
        // neither Warning nor Note becomes Error and never an enum value without a name.
        d.Severity = severity == static_cast<int>(TSeverity::Warning) ? TSeverity::Warning
                     : severity == static_cast<int>(TSeverity::Note)  ? TSeverity::Note
                                                                      : TSeverity::Error;
        d.Rule = item.at(1).get<std::string>();
        d.Place = UnpackedPlace(item.at(2));
        d.Text = item.at(3).get<std::string>();
        for (const json& note : item.at(4))
            d.Notes.push_back({UnpackedPlace(note.at(0)), note.at(1).get<std::string>()});
        d.Property = item.at(5).get<std::string>();
    }
    return diagnostics;
}
