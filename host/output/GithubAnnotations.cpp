/*
 * Writes diagnostics as workflow commands, one line for each diagnostic, followed by one for each
 * of its notes. Each line is built from the severity's command, the file position if the place
 * names a file, and the message, with outside text escaped on the way so that a line break in it
 * cannot end the command early.
 */
#include "host/output/GithubAnnotations.h"

#include "host/output/ToolPath.h"

namespace {

// The workflow commands are the severities' names, but a note's, which is a notice.
const char* CommandOf(TSeverity severity) { return severity == TSeverity::Note ? "notice" : SeverityName(severity); }

void WriteAnnotation(TTextOutput& out, TSeverity severity, const TPlace& place, const std::string& text) {
    out << "::" << CommandOf(severity);
    if (NamesAFile(place)) {
        out << " file=" << GithubEscaped(ToolPathOf(place.File).Path, true);
        // Line and column go only with a file, and a column that is not positive becomes 1.
        if (place.Line > 0)
            out << ",line=" << place.Line << ",col=" << (place.Column > 0 ? place.Column : 1);
    }
    // Where the place is standard input, or a byte, the message says so.
    std::string shown = TextAt(place, text);
    if (!place.File.empty() && !NamesAFile(place))
        shown = PlaceText(place) + ": " + shown;
    out << "::" << GithubEscaped(shown, false);
    out.EndLine();
}

} // namespace

// One pass over the input means that the % of an added escape is never escaped again, as it would
// be if LF became %0A before % was replaced. As a property "a:50%" gives "a%3A50%25", as a message
// "a:50%25".
std::string GithubEscaped(std::string_view text, bool property) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '%')
            escaped += "%25";
        else if (c == '\r')
            escaped += "%0D";
        else if (c == '\n')
            escaped += "%0A";
        else if (property && c == ':')
            escaped += "%3A";
        else if (property && c == ',')
            escaped += "%2C";
        else
            escaped.push_back(c);
    }
    return escaped;
}

void WriteGithubAnnotations(TTextOutput& out, const std::vector<TDiagnostic>& diagnostics) {
    for (const TDiagnostic& diagnostic : diagnostics) {
        WriteAnnotation(out, diagnostic.Severity, diagnostic.Place, diagnostic.Text);
        for (const TNote& note : diagnostic.Notes)
            WriteAnnotation(out, TSeverity::Note, note.Place, note.Text);
    }
}
