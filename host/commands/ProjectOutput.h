#pragma once
// What a command over a project's modules (check, fix) writes, in the format asked: each module
// as soon as it and those before it are done, for a log that is read as the run goes, and at the
// end the summary. In text, a module's own lines (fix's diff, its saved values) and then its
// problems placed as compilers place theirs, and a summary line; in JSON one document of the
// modules listed and the summary; in SARIF one log of every module's problems; in github an
// annotation a problem.
#include "host/commands/CommandLine.h"
#include "host/output/Diagnostic.h"
#include "host/output/TextOutput.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// "1 module", "12 modules": a count as the summaries say it.
std::string Counted(std::size_t count, const char* one, const char* many);

// A run's summary line: "12 modules, 3 mappings: " and what it found, parted by commas, with the
// modules not read last ("1 module not read"); none when it found nothing.
std::string SummaryLine(std::size_t modules, std::size_t mappings, std::vector<std::string> found, std::size_t notRead,
                        const char* none);

class TProjectOutput {
public:
    TProjectOutput(TOutputFormat format, std::ostream& out);

    TOutputFormat Format() const { return FFormat; }
    // A module listed: the lines of its own that the text gives before its problems, its
    // problems, and its JSON object.
    void Module(std::string_view lines, const std::vector<TDiagnostic>& problems, nlohmann::ordered_json object);
    void Finish(const std::string& summaryLine, nlohmann::ordered_json summary);

private:
    TOutputFormat FFormat;
    std::ostream& FOut;
    bool FColour;
    TTextOutput FText;
    nlohmann::ordered_json FListed = nlohmann::ordered_json::array();
    std::vector<TDiagnostic> FAll;
};
