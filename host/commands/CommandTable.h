#pragma once
// The command line described once: its commands, their operands, the options with their values,
// the exit statuses, the script language of edit --script and the environment. The parser takes
// the names from here, and --help, each command's help, the manual page brelt-designer(1), the
// README's synopsis and the shell completions are all written from it (HelpText.h,
// Completion.h), so that none of them can name what another does not.
#include "host/commands/CommandLine.h"

#include <span>
#include <string_view>
#include <vector>

enum class TOptionId {
    Help,
    Version,
    Package,
    Format,
    Json,
    Platform,
    Connect,
    Connections,
    PathMap,
    Module,
    Jobs,
    Script,
    Output,
    To,
    Eol,
    DryRun,
    Screenshot,
    Select,
    View
};

// What an option's value is, so that a completion offers the right words or files.
enum class TValueKind { None, Choice, Number, Text, File, PackageFile, ModuleFile, ScriptFile };

struct TOptionEntry {
    TOptionId Id;
    const char* Long;  // --package
    const char* Short; // -j, or "" for none
    const char* Value; // the value's name in the help (FILE, N, text|json); "" for a flag
    TValueKind Kind;
    // Given again, it adds another value (--module); any other option of a value is given once.
    bool Repeatable;
    // Shown without brackets in its command's synopsis: the command needs it (convert --to).
    bool Required;
    std::vector<THostCommand> Commands; // the commands it is an option of; empty: every command
    const char* Text;                   // what it does, as the help says it
    // The words of a Choice's Value (text|json|... split at each |).
    std::vector<std::string> Choices() const;
    // "-j, --jobs N", "--to text|binary", "--json": as the help's list names it.
    std::string Label() const;
    bool Global() const { return Commands.empty(); }
    bool Of(THostCommand command) const;
};

// What a command's arguments are, for the completion.
enum class TOperandKind { None, Modules, Paths, Command };

struct TCommandEntry {
    THostCommand Command;
    const char* Name;
    const char* Operands; // MODULE COMP.PROP, PATH... [COMP.PROP]...
    TOperandKind Operand;
    const char* Summary; // one line in the synopsis
    const char* Text;    // the command's help: paragraphs parted by an empty line
};

struct TExitEntry {
    int Status;
    std::vector<THostCommand> Commands; // the commands that end with it so; empty: every command
    const char* Text;
};

// One line of the language of edit --script, or one variable of the environment.
struct TTermEntry {
    const char* Term;
    const char* Text;
};

constexpr const char* ProgramName = "brelt-designer";
// What the program does, the manual page's NAME line.
extern const char* const ProgramPurpose;
// The program's description, paragraphs parted by an empty line.
extern const char* const ProgramText;
extern const char* const ScriptText; // before the actions

std::span<const TCommandEntry> CommandEntries();
std::span<const TOptionEntry> OptionEntries();
std::span<const TExitEntry> ExitEntries();
std::span<const TTermEntry> ScriptEntries();
std::span<const TTermEntry> EnvironmentEntries();

const TCommandEntry* FindCommand(std::string_view name);
const TCommandEntry& CommandEntry(THostCommand command);
// By its long or its short name.
const TOptionEntry* FindOption(std::string_view name);

// Every command's name, and every option's long and short names, for suggestions.
std::vector<std::string> CommandNames();
std::vector<std::string> OptionNames();
