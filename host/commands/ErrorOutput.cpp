#include "host/commands/ErrorOutput.h"

#include "host/output/Diagnostic.h"
#include "host/output/GithubAnnotations.h"
#include "host/output/JsonOutput.h"
#include "host/output/SarifLog.h"

namespace {

void Write(const THostOptions& options, const std::exception& error, std::ostream& out) {
    const TDiagnostic diagnostic = DiagnosticOfError(error);
    switch (*options.Format) {
    case TOutputFormat::Json:
        if (options.Command == THostCommand::Edit && !options.Script.empty()) {
            nlohmann::ordered_json event{{"event", "error"}};
            event.update(DiagnosticJson(diagnostic));
            out << JsonText(std::move(event)) << "\n";
        } else {
            out << JsonText({{"error", DiagnosticJson(diagnostic)}}, 2) << "\n";
        }
        break;
    case TOutputFormat::Sarif:
        WriteSarifLog(out, {diagnostic});
        break;
    case TOutputFormat::Github: {
        TTextOutput text(out);
        WriteGithubAnnotations(text, {diagnostic});
        text.Finish();
        break;
    }
    case TOutputFormat::Text:
        break;
    }
    out.flush();
}

} // namespace

void WriteErrorAsAsked(const THostOptions& options, const std::exception& error, std::ostream& out) {
    if (!options.Format)
        return;
    // The line on stderr says it all the same: nothing that goes wrong here hides it.
    try {
        Write(options, error, out);
    } catch (...) {
    }
}
