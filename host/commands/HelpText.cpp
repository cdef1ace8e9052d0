#include "host/commands/HelpText.h"

#include "host/commands/CommandTable.h"
#include "host/output/ProgramVersion.h"

#include <string_view>
#include <vector>

namespace {

// Lines of the help fit a terminal of 80 columns.
constexpr std::size_t Width = 79;
// Where the text of a command's or an option's entry starts.
constexpr std::size_t EntryIndent = 32;

// The paragraphs of a text, parted by an empty line.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        paragraphs.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return paragraphs;
}

// Appends text filled into lines of Width, the first after what line already holds, every
// line indented by indent; a word longer than a line stands alone on its own.
void AppendFilled(std::string& out, std::string line, std::string_view text, std::size_t indent) {
    bool first = true;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(at, end - at);
        at = end;
        if (word.empty())
            continue;
        if (!first && line.size() + 1 + word.size() > Width) {
            out += line + "\n";
            line.assign(indent, ' ');
            first = true;
        }
        if (!first)
            line += ' ';
        line += word;
        first = false;
    }
    out += line + "\n";
}

// "  LABEL    TEXT": the text beside the label when it fits, else under it.
void AppendEntry(std::string& out, std::string_view label, std::string_view text, std::size_t indent = EntryIndent) {
    std::string line = "  " + std::string(label);
    if (line.size() + 2 > indent) {
        out += line + "\n";
        line.assign(indent, ' ');
    } else {
        line.resize(indent, ' ');
    }
    AppendFilled(out, line, text, indent);
}

std::string CommandSynopsis(const TCommandEntry& command) {
    std::string synopsis = command.Name;
    if (*command.Operands != '\0')
        synopsis += std::string(" ") + command.Operands;
    for (const TOptionEntry& option : OptionEntries()) {
        if (option.Global() || !option.Of(command.Command))
            continue;
        std::string name = *option.Short != '\0' ? option.Short : option.Long;
        if (*option.Value != '\0')
            name += std::string(" ") + option.Value;
        synopsis += option.Required ? " " + name : " [" + name + "]";
    }
    return synopsis;
}

std::string UsageLine(const std::string& operands) {
    return "usage: " + std::string(ProgramName) + " [OPTION]... " + operands + "\n";
}

std::string CommandOptionsHeading(const TCommandEntry& command) { return std::string("Options of ") + command.Name; }

const char* const GlobalOptionsHeading = "Options, before or after the command (-- ends them)";

void AppendOptions(std::string& out, THostCommand command, bool global) {
    for (const TOptionEntry& option : OptionEntries())
        if (option.Global() == global && (global || option.Of(command)))
            AppendEntry(out, option.Label(), option.Text);
}

bool HasOwnOptions(THostCommand command) {
    for (const TOptionEntry& option : OptionEntries())
        if (!option.Global() && option.Of(command))
            return true;
    return false;
}

bool ExitOf(const TExitEntry& exit, THostCommand command) {
    if (exit.Commands.empty() || command == THostCommand::Help)
        return true;
    for (THostCommand c : exit.Commands)
        if (c == command)
            return true;
    return false;
}

// What the status means, led by the names of the commands that end with it when only some do.
std::string ExitText(const TExitEntry& exit) {
    std::string text;
    for (THostCommand c : exit.Commands)
        text += std::string(text.empty() ? "" : ", ") + CommandEntry(c).Name;
    return (text.empty() ? text : text + ": ") + exit.Text;
}

// The statuses that the command ends with, or all of them for the program.
void AppendExits(std::string& out, THostCommand command) {
    for (const TExitEntry& exit : ExitEntries())
        if (ExitOf(exit, command))
            AppendEntry(out, std::to_string(exit.Status), ExitText(exit), 6);
}

void AppendTerms(std::string& out, std::span<const TTermEntry> terms, std::size_t indent) {
    for (const TTermEntry& term : terms)
        AppendEntry(out, term.Term, term.Text, indent);
}

// roff: a backslash is written \e, a minus \- (so that options render as typed, and are found
// by searching for them), and a line that would start with a control character is led by \&.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string RoffLine(std::string_view text) {
    std::string line = Roff(text);
    if (!line.empty() && (line[0] == '.' || line[0] == '\''))
        line.insert(0, "\\&");
    return line + "\n";
}

void AppendRoffParagraphs(std::string& out, std::string_view text, const char* between) {
    bool first = true;
    for (std::string_view paragraph : Paragraphs(text)) {
        if (!first)
            out += between;
        out += RoffLine(paragraph);
        first = false;
    }
}

void AppendRoffEntry(std::string& out, std::string_view label, std::string_view text) {
    out += ".TP\n.B " + RoffLine(label);
    AppendRoffParagraphs(out, text, ".IP\n");
}

} // namespace

std::string SynopsisText() {
    std::string out = UsageLine("COMMAND [ARG]...");
    out += "       " + std::string(ProgramName) + " [OPTION]... MODULE...\n";
    for (const TCommandEntry& command : CommandEntries())
        AppendEntry(out, CommandSynopsis(command), command.Summary);
    return out;
}

std::string HelpText(THostCommand command) {
    std::string out;
    if (command == THostCommand::Help) {
        out += SynopsisText() + "\n";
        AppendFilled(out, "", ProgramText, 0);
        out += std::string("\n") + GlobalOptionsHeading + ":\n";
        AppendOptions(out, command, true);
        for (const TCommandEntry& entry : CommandEntries())
            if (HasOwnOptions(entry.Command)) {
                out += "\n" + CommandOptionsHeading(entry) + ":\n";
                AppendOptions(out, entry.Command, false);
            }
        out += "\nExit status:\n";
        AppendExits(out, command);
        out += "\nScripts:\n";
        AppendFilled(out, "", ScriptText, 0);
        AppendTerms(out, ScriptEntries(), 20);
        out += "\nEnvironment:\n";
        AppendTerms(out, EnvironmentEntries(), EntryIndent);
        return out;
    }
    const TCommandEntry& entry = CommandEntry(command);
    out += UsageLine(CommandSynopsis(entry));
    out += "  ";
    out += entry.Summary;
    out += "\n";
    for (std::string_view paragraph : Paragraphs(entry.Text)) {
        out += "\n";
        AppendFilled(out, "", paragraph, 0);
    }
    if (HasOwnOptions(command)) {
        out += "\n" + CommandOptionsHeading(entry) + ":\n";
        AppendOptions(out, command, false);
    }
    out += std::string("\n") + GlobalOptionsHeading + ":\n";
    AppendOptions(out, command, true);
    out += "\nExit status:\n";
    AppendExits(out, command);
    if (command == THostCommand::Edit) {
        out += "\nScripts:\n";
        AppendFilled(out, "", ScriptText, 0);
        AppendTerms(out, ScriptEntries(), 20);
    }
    return out;
}

std::string ManualPage() {
    std::string out;
    out += ".\\\" The manual page of brelt-designer, written by its build from the program's command table.\n";
    out += ".TH BRELT\\-DESIGNER 1 \"\" \"" + Roff(VersionText()) + "\" \"User Commands\"\n";
    // Neither hyphenated nor justified: each option reads as it is typed.
    out += ".nh\n.ad l\n";
    out += ".SH NAME\n" + Roff(ProgramName) + " \\- " + RoffLine(ProgramPurpose);
    out += ".SH SYNOPSIS\n.B " + RoffLine(ProgramName) + RoffLine("[OPTION]... COMMAND [ARG]...");
    out += ".br\n.B " + RoffLine(ProgramName) + RoffLine("[OPTION]... MODULE...");
    out += ".SH DESCRIPTION\n";
    AppendRoffParagraphs(out, ProgramText, ".PP\n");
    out += ".SH COMMANDS\n";
    for (const TCommandEntry& command : CommandEntries()) {
        AppendRoffEntry(out, CommandSynopsis(command), command.Summary);
        out += ".IP\n";
        AppendRoffParagraphs(out, command.Text, ".IP\n");
    }
    out += ".SH OPTIONS\n" + RoffLine(GlobalOptionsHeading + std::string("."));
    for (const TOptionEntry& option : OptionEntries())
        if (option.Global())
            AppendRoffEntry(out, option.Label(), option.Text);
    for (const TCommandEntry& command : CommandEntries())
        if (HasOwnOptions(command.Command)) {
            out += ".SS " + RoffLine(CommandOptionsHeading(command));
            for (const TOptionEntry& option : OptionEntries())
                if (!option.Global() && option.Of(command.Command))
                    AppendRoffEntry(out, option.Label(), option.Text);
        }
    out += ".SH \"EXIT STATUS\"\n";
    for (const TExitEntry& exit : ExitEntries())
        AppendRoffEntry(out, std::to_string(exit.Status), ExitText(exit));
    out += ".SH SCRIPTS\n";
    AppendRoffParagraphs(out, ScriptText, ".PP\n");
    for (const TTermEntry& term : ScriptEntries())
        AppendRoffEntry(out, term.Term, term.Text);
    out += ".SH ENVIRONMENT\n";
    for (const TTermEntry& term : EnvironmentEntries())
        AppendRoffEntry(out, term.Term, term.Text);
    return out;
}

std::string VersionText() { return std::string(ProgramName) + " " + std::string(ProgramVersion()); }

std::string UsageHint() { return std::string("Run '") + ProgramName + " --help' for its commands and options.\n"; }
