#include "host/output/Diagnostic.h"

void WriteDiagnosticText(TTextOutput& out, const TDiagnostic& diagnostic, bool colour) {
    out << PlacedMessage(diagnostic.Place, diagnostic.Severity, diagnostic.Text, colour);
    out.EndLine();
    for (const TNote& note : diagnostic.Notes) {
        out << PlacedMessage(note.Place, TSeverity::Note, note.Text, colour);
        out.EndLine();
    }
}
