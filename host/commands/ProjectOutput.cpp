/*
 * Writes the results of a run over modules in one of four formats. Text and annotations go out
 * module by module, while JSON objects and SARIF problems are gathered in memory and written by
 * Finish, which therefore has to come once, after the last module.
 */
#include "host/commands/ProjectOutput.h"

#include "host/output/GithubAnnotations.h"
#include "host/output/JsonOutput.h"
#include "host/output/SarifLog.h"

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// With one entry in found and 1 module not read, the latter becomes a second entry after a comma;
// with found empty and 0 not read, the text of none follows the colon.
std::string SummaryLine(std::size_t modules, std::size_t mappings, std::vector<std::string> found, std::size_t notRead,
                        const char* none) {
    if (notRead > 0)
        found.push_back(Counted(notRead, "module", "modules") + " not read");
    std::string line = Counted(modules, "module", "modules") + ", " + Counted(mappings, "mapping", "mappings") + ": ";
    if (found.empty())
        return line + none;
    for (std::size_t i = 0; i < found.size(); ++i)
        line += (i == 0 ? "" : ", ") + found[i];
    return line;
}

TProjectOutput::TProjectOutput(TOutputFormat format, std::ostream& out)
    : FFormat(format), FOut(out), FColour(format == TOutputFormat::Text && UseColour(out)), FText(out) {}

void TProjectOutput::Module(std::string_view lines, const std::vector<TDiagnostic>& problems,
                            nlohmann::ordered_json object) {
    switch (FFormat) {
    case TOutputFormat::Json:
        FListed.push_back(std::move(object));
        return;
    case TOutputFormat::Sarif:
        FAll.insert(FAll.end(), problems.begin(), problems.end());
        return;
    case TOutputFormat::Github:
        WriteGithubAnnotations(FText, problems);
        break;
    case TOutputFormat::Text:
        FText << lines;
        for (const TDiagnostic& diagnostic : problems)
            WriteDiagnosticText(FText, diagnostic, FColour);
        break;
    }
    FText.Finish();
    // Flushed for each module, so that a reader of the log sees it while later ones are still
    // being worked on.
    FOut.flush();
}

void TProjectOutput::Finish(const std::string& summaryLine, nlohmann::ordered_json summary) {
    switch (FFormat) {
    case TOutputFormat::Json:
        // FListed starts as an empty array, so "modules" is [] rather than null when no module was
        // listed.
        FOut << JsonText({{"modules", std::move(FListed)}, {"summary", std::move(summary)}}, 2) << "\n";
        break;
    case TOutputFormat::Sarif:
        WriteSarifLog(FOut, FAll);
        break;
    case TOutputFormat::Github:
        break;
    case TOutputFormat::Text:
        FText << summaryLine;
        FText.EndLine();
        break;
    }
    FText.Finish();
}
