// The command line as a shell user writes it: options before or after the command, -- ending
// them, help for the program and each command, the nearest names for a slip. Command lines that
// cannot mean what they say end with a line that says why and exit code 2, before anything is
// read or written; a module is never written to standard output.
#include "host/commands/CommandLine.h"
#include "host/commands/CommandTable.h"
#include "host/commands/HelpText.h"
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// Runs the brelt-designer command line against tables of argument lists and compares what comes
// back. Most tests go through RunHost and look at exit code, stderr and stdout. The table of
// accepted spellings calls ParseCommandLine directly instead, and Described turns the resulting
// THostOptions into one line of words to compare. In the refusal tables the first line of stderr
// is the answer, and the temporary folder or its module is looked at afterwards for changes.
// Entries serves that check: it gives the bare names in one folder, without descending, as a set,
// so the order of the directory does not matter.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST(CommandLineTest, WhatCannotBeMeantEndsWithOneLineAndExitTwo) {
    TTempFolder folder;
    const std::string module = folder.File("Module.dfm");
    const std::string other = folder.File("Other.dfm");
    folder.Write("Module.dfm", "object Module: TDataModule\nend\n");
    // This root differs from the one in Module.dfm by the case of one letter. The last row expects
    // a name clash from the pair, so it also holds that root names are compared without regard to
    // case.
    folder.Write("Other.dfm", "object module: TDataModule\nend\n");
    // The start that two refusals share. Their endings differ because convert can write to
    // standard output when --output is left out, while edit has no such way.
    const std::string outputDash = "--output needs a file name, not '-': ";
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Expected; // the first line of stderr
    };
    const TCase cases[] = {
        {"convert to an empty name",
         {"convert", module, "--to", "binary", "--output", ""},
         "--output needs a file name, not ''"},
        {"convert to standard output by name",
         {"convert", module, "--to", "binary", "--output", "-"},
         outputDash + "without --output, convert writes to standard output"},
        {"edit to an empty name",
         {"edit", module, "Storage.FieldMapping", "--script", "-", "--output", ""},
         "--output needs a file name, not ''"},
        {"edit to standard output",
         {"edit", module, "Storage.FieldMapping", "--script", "-", "--output", "-"},
         outputDash + "a module is never written to standard output"},
        {"check of an empty name", {"check", ""}, "check needs a module file, not ''"},
        {"an empty connections file's name",
         {"--connections", "", "inspect", module},
         "--connections needs a file of connection definitions, not ''"},
        {"two formats", {"convert", module, "--to", "text", "--to", "binary"}, "--to is given twice"},
        {"line ends of a binary file",
         {"convert", module, "--to", "binary", "--eol", "lf"},
         "--eol is for --to text: a binary form file has no lines"},
        {"two outputs",
         {"edit", module, "Storage.FieldMapping", "--output", other, "--output", module},
         "--output is given twice"},
        {"a module beside it with the edited module's root name",
         {"--module", other, "check", module},
         other + ": given with --module, its root module has the name of the edited module's own root"},
    };
    // Taken after both modules are written, so a difference found later comes from a run. It holds
    // names alone, not contents.
    const std::set<std::string> entries = Entries(folder.Path());
    for (const TCase& c : cases) {
        // The script line is there for the edit rows that name - as their script: they have an
        // action to read, so it is the output name that must stop them.
        const THostRun run = RunHost(c.Args, "click OK\n");
        EXPECT_EQ(run.ExitCode, 2) << c.Name;
        // Without a line end in Err, find gives npos and substr keeps the whole text, so a failure
        // still shows what was printed.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "brelt-designer: " + c.Expected) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
        EXPECT_EQ(Entries(folder.Path()), entries) << c.Name << ": nothing is written";
        // The name is relative, so this looks in the test's working directory, which the
        // comparison of the temporary folder does not cover.
        EXPECT_FALSE(fs::exists("-")) << c.Name << ": no file named '-'";
    }
}

namespace {

// What a parse gave, each field that differs from a parse of nothing in a word: the tables
// below read as the command lines they stand for.
std::string Described(const THostOptions& o) {
    // Indexed by the numeric value of THostCommand, so the words must stand in the order of that
    // enum. A command added in its middle needs its word at the same place here, or later commands
    // are described by the wrong name.
    const char* const commands[] = {"packages", "inspect", "check", "edit",   "fix",
                                    "convert",  "open",    "help",  "version"};
    // Indexed by the value of the format in the same way, and bound to the order of its enum.
    const char* const formats[] = {"text", "json", "sarif", "github"};
    std::string text = commands[static_cast<int>(o.Command)];
    // Adds one word for each value and keeps their order, so packages a.bpl and b.bpl give "
    // package=a.bpl package=b.bpl". An empty list adds nothing.
    const auto list = [&](const char* name, const std::vector<std::string>& values) {
        for (const std::string& v : values)
            text += std::string(" ") + name + "=" + v;
    };
    // For the program's own help HelpOf is Help as well, and the text stays "help". With check
    // --help it becomes "help of=check".
    if (o.Command == THostCommand::Help && o.HelpOf != THostCommand::Help)
        text += std::string(" of=") + commands[static_cast<int>(o.HelpOf)];
    // A single module, the paths of check and fix, and the modules to open are kept in different
    // fields. Each has its own word, so a name that lands in the wrong field fails the comparison.
    if (!o.Module.empty())
        text += " module=" + o.Module;
    list("path", o.Paths);
    list("open", o.Modules);
    list("prop", o.Properties);
    list("package", o.Packages);
    list("beside", o.OtherModules);
    list("map", o.PathMaps);
    // Format is optional, so a text format asked for shows as " format=text" and none asked for
    // shows as nothing. The suffix tells whether the Json flag was set along with it: --json and
    // --format=json must both give "format=json(json)".
    if (o.Format)
        text += std::string(" format=") + formats[static_cast<int>(*o.Format)] + (o.Json ? "(json)" : "");
    if (o.Connect)
        text += " connect";
    if (!o.Connections.empty())
        text += " connections=" + o.Connections;
    // Automatic is the state of a parse that names no platform. Of the rest, Memory has its own
    // word and what remains is written as qt.
    if (o.Platform != TPlatformChoice::Automatic)
        text += o.Platform == TPlatformChoice::Memory ? " platform=memory" : " platform=qt";
    if (!o.Script.empty())
        text += " script=" + o.Script;
    if (!o.Output.empty())
        text += " output=" + o.Output;
    // Written for each convert, even when it has its initial value, because the field has no state
    // for "not given". For other commands it is left out.
    if (o.Command == THostCommand::Convert)
        text += o.ConvertTo == TFormFormat::Text ? " to=text" : " to=binary";
    // Zero stands for no number given. It cannot be mistaken for a request, as -j 0 is refused.
    if (o.Jobs != 0)
        text += " jobs=" + std::to_string(o.Jobs);
    if (o.DryRun)
        text += " dry-run";
    return text;
}

} // namespace

// The same options are expected wherever they stand among the words, up to --. After it a word
// that starts with a dash is an operand: in --json -- check --help the command is still check, and
// --help becomes its path.
TEST(CommandLineTest, OptionsStandBeforeOrAfterTheCommandAndDoubleDashEndsThem) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Expected;
    };
    // Expected follows the order in which Described writes the fields, not that of the words
    // typed: in the row of global options --connect comes before --module, yet "beside=m.dfm" is
    // written before "connect". That row also shows that an option is parted from its value at the
    // first =, so --path-map=D:=d gives the value D:=d. The check rows tell operands apart:
    // shop/DmSync is a path, Storage.FieldMapping a property.
    const TCase cases[] = {
        {"an option before the command", {"--json", "inspect", "f.dfm"}, "inspect module=f.dfm format=json(json)"},
        {"the same option after it", {"inspect", "f.dfm", "--json"}, "inspect module=f.dfm format=json(json)"},
        {"between the command and its module",
         {"inspect", "--json", "f.dfm"},
         "inspect module=f.dfm format=json(json)"},
        {"a value after =",
         {"convert", "f.dfm", "--to=binary", "--output=g.dfm"},
         "convert module=f.dfm output=g.dfm to=binary"},
        {"every global option",
         {"--package", "a.bpl", "--package=b.bpl", "--connect", "--connections", "c.ini", "--platform", "memory",
          "--module", "m.dfm", "--path-map", "C:\\Data\\=data/", "--path-map=D:=d", "packages"},
         "packages package=a.bpl package=b.bpl beside=m.dfm map=C:\\Data\\=data/ map=D:=d connect connections=c.ini "
         "platform=memory"},
        {"check of several paths, with workers",
         {"check", "a.dfm", "-j", "4", "shop/DmSync", "b.lfm"},
         "check path=a.dfm path=shop/DmSync path=b.lfm jobs=4"},
        {"a short option's value joined to it", {"check", "-j12", "a.dfm"}, "check path=a.dfm jobs=12"},
        {"--jobs for -j", {"--jobs=3", "check", "a.dfm"}, "check path=a.dfm jobs=3"},
        {"check of properties",
         {"check", "a.dfm", "Storage.FieldMapping", "S2.FieldMapping"},
         "check path=a.dfm prop=Storage.FieldMapping prop=S2.FieldMapping"},
        {"a format for tools", {"check", "a.dfm", "--format", "sarif"}, "check path=a.dfm format=sarif"},
        {"--json and --format json agree",
         {"--json", "check", "a.dfm", "--format=json"},
         "check path=a.dfm format=json(json)"},
        {"edit's transcript as text",
         {"edit", "a.dfm", "S.P", "--format", "text", "--script", "-"},
         "edit module=a.dfm prop=S.P format=text script=-"},
        {"fix of files and folders", {"fix", "shop", "a.dfm", "--dry-run"}, "fix path=shop path=a.dfm dry-run"},
        {"module files without a command",
         {"a.dfm", "b.lfm", "--platform", "qt"},
         "open open=a.dfm open=b.lfm platform=qt"},
        {"-- before a name that starts with a dash", {"inspect", "--", "-odd.dfm"}, "inspect module=-odd.dfm"},
        {"-- before the command", {"--json", "--", "check", "--help"}, "check path=--help format=json(json)"},
        {"- is a name, not an option",
         {"edit", "a.dfm", "S.P", "--script", "-"},
         "edit module=a.dfm prop=S.P script=-"},
        {"the program's help", {"--help"}, "help"},
        {"-h for --help", {"-h"}, "help"},
        {"the help command", {"help"}, "help"},
        {"a command's help after it", {"check", "--help"}, "help of=check"},
        {"a command's help before it", {"-h", "edit"}, "help of=edit"},
        {"a command's help by the help command", {"help", "fix"}, "help of=fix"},
        {"help wins over what is wrong", {"convert", "--bogus", "-h"}, "help of=convert"},
        {"the version", {"inspect", "--version"}, "version"},
    };
    for (const TCase& c : cases) {
        // A refusal is turned into a failure of its own row, with the message the user would see.
        // Left uncaught, it would end the test and the rows after it would not run.
        try {
            EXPECT_EQ(Described(ParseCommandLine(c.Args)), c.Expected) << c.Name;
        } catch (const EUsageError& e) {
            ADD_FAILURE() << c.Name << ": " << e.Message;
        }
    }
}

// A slip of the keyboard is answered with the nearest names the program knows, and a pointer to
// its help; nothing is read or written.
TEST(CommandLineTest, AWrongNameGetsTheNearestKnownNames) {
    TTempFolder folder;
    // The module stores no property for Storage, so the suggestion of FieldMapping must come from
    // what the host knows of the class TWebDavStorageDB, not from the text of the file.
    folder.Write("Module.dfm", "object Module: TDataModule\n  object Storage: TWebDavStorageDB\n  end\nend\n");
    const std::string module = folder.File("Module.dfm");
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Expected; // the first line of stderr
    };
    // A name near to nothing known, such as frobnicate, gets no suggestion, and the beginning of
    // several names gets them all: --conn gives both --connect and --connections. A message
    // repeats the spelling that was typed, so -j 0 is answered with "-j takes" and --jobs=all with
    // "--jobs takes".
    const TCase cases[] = {
        {"a command", {"chek", module}, "unknown command 'chek'; did you mean 'check'?"},
        {"a command asked help of", {"help", "inspct"}, "unknown command 'inspct'; did you mean 'inspect'?"},
        {"a command like none", {"frobnicate"}, "unknown command 'frobnicate'"},
        {"an option after the command", {"inspect", module, "--jsn"}, "unknown option '--jsn'; did you mean '--json'?"},
        {"an option begun",
         {"--conn", "inspect", module},
         "unknown option '--conn'; did you mean '--connect' or '--connections'?"},
        {"a format",
         {"--format", "sarf", "check", module},
         "--format takes text, json, sarif or github, not 'sarf'; did you mean 'sarif'?"},
        {"a property",
         {"check", module, "Storage.FieldMaping"},
         module + ": TWebDavStorageDB Storage has no property FieldMaping; did you mean FieldMapping?"},
        {"a component",
         {"check", module, "Storag.FieldMapping"},
         module + ": no component named Storag; did you mean Storage?"},
        {"a component of an edit",
         {"edit", module, "Stroage.FieldMapping", "--script", "-"},
         module + ": no component named Stroage; did you mean Storage?"},
        {"an option of another command",
         {"check", module, "--to", "text"},
         "--to is an option of convert, not of check"},
        {"no workers", {"check", module, "-j", "0"}, "-j takes a number of workers from 1 to 4096, not '0'"},
        {"workers that are no number",
         {"check", module, "--jobs=all"},
         "--jobs takes a number of workers from 1 to 4096, not 'all'"},
        {"a value missing at the end",
         {"edit", module, "Storage.FieldMapping", "--script"},
         "--script needs a file (or - for standard input)"},
        {"a value given to a flag", {"--json=yes", "inspect", module}, "--json takes no value"},
        {"two formats",
         {"--json", "--format", "github", "check", module},
         "--json and --format github ask for different output"},
        {"a path map without =",
         {"--path-map", "C:\\Data", "inspect", module},
         "--path-map needs FROM=TO, not 'C:\\Data'"},
        {"properties of several modules",
         {"check", module, module, "Storage.FieldMapping"},
         "COMP.PROP names properties of one module: give one module file with Storage.FieldMapping"},
        {"no command", {"--json"}, "no command given"},
        {"-- makes --help a file's name", {"check", "--", "--help"}, "--help: No such file or directory"},
    };
    for (const TCase& c : cases) {
        const THostRun run = RunHost(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Name;
        // The first line alone is compared because a fault of the command line is followed by a
        // second line that points to the help. That pair is compared in full after the loop.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "brelt-designer: " + c.Expected) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
        // Reads the module back in full, so a run that changed it before refusing would show here.
        EXPECT_EQ(folder.Read("Module.dfm"),
                  "object Module: TDataModule\n  object Storage: TWebDavStorageDB\n  end\nend\n")
            << c.Name;
    }
    const THostRun usage = RunHost({"chek"});
    EXPECT_EQ(usage.Err, "brelt-designer: unknown command 'chek'; did you mean 'check'?\n"
                         "Run 'brelt-designer --help' for its commands and options.\n")
        << "a command line's fault points to the help";
}

// -h, --help and help COMMAND print the same, before or after the command, and exit with 0.
TEST(CommandLineTest, HelpIsGivenForTheProgramAndForEachCommand) {
    // The names come from the program's own table, so a command added there is tested for help
    // without a change here.
    std::vector<std::string> commands;
    for (const TCommandEntry& command : CommandEntries())
        commands.push_back(command.Name);
    commands.push_back(""); // the program
    for (const std::string& command : commands) {
        // The ways to ask for one and the same page. The first of them gives the text that the
        // others are compared with. In the last form x.dfm is a file the test never creates: help
        // has to be given before a module is looked for.
        const std::vector<std::vector<std::string>> asks =
            command.empty()
                ? std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"help"}, {"--json", "-h"}}
                : std::vector<std::vector<std::string>>{
                      {command, "--help"}, {"--help", command}, {"help", command}, {command, "x.dfm", "-h"}};
        const THostRun first = RunHost(asks.front());
        EXPECT_EQ(first.ExitCode, 0) << command;
        EXPECT_EQ(first.Err, "") << command;
        // Help asked about the help command is the program's page, so its usage line has COMMAND
        // where the page of another command has that command's name.
        const bool program = command.empty() || command == "help";
        const std::string usage = "usage: brelt-designer [OPTION]... " + (program ? "COMMAND" : command);
        EXPECT_EQ(first.Out.substr(0, usage.size()), usage) << command;
        for (const std::vector<std::string>& ask : asks)
            EXPECT_EQ(RunHost(ask).Out, first.Out) << command << " asked by " << ask.front();
    }
    const std::string help = RunHost({"--help"}).Out;
    // Ties the printed page to HelpText, so that what is checked below holds for both.
    EXPECT_EQ(help, HelpText(THostCommand::Help));
    for (const TOptionEntry& option : OptionEntries()) {
        const std::size_t at = help.find("\n  " + option.Label());
        // Has to stop the test: at is used as an index next, and npos is no place in the text.
        ASSERT_NE(at, std::string::npos) << option.Long << " is documented";
        // The match begins at the line end, so the label begins at at + 3, after two blanks, and
        // this is the character behind it. For a label of nine characters that is at + 12. A blank
        // or a line end is needed there, as otherwise a label could be found as the beginning of a
        // longer one.
        EXPECT_TRUE(std::string(" \n").find(help[at + 3 + option.Label().size()]) != std::string::npos) << option.Long;
    }
    // The leading line end and blanks tie each status to the start of a line, so a digit within a
    // sentence does not count.
    for (const char* status : {"\n  0   ", "\n  1   check: ", "\n  1   fix: ", "\n  2   bad input", "\n  3   check: "})
        EXPECT_NE(help.find(status), std::string::npos) << "exit status" << status;
    // The blank added behind the action asks for the whole word, so a longer word that begins the
    // same is not taken for it.
    for (const char* action :
         {"type NAME TEXT", "pick NAME ITEM", "click NAME", "key KEY", "answer BUTTON", "close", "dump", "# TEXT"})
        EXPECT_NE(help.find("\n  " + std::string(action) + " "), std::string::npos) << "script action " << action;
    const std::string check = RunHost({"check", "--help"}).Out;
    EXPECT_NE(check.find("  -j, --jobs N "), std::string::npos) << check;
    // The option belongs to fix, and the status looked for next is one that the program's page
    // lists for fix. Both show that the page of a command is cut down to what concerns it.
    EXPECT_EQ(check.find("--dry-run"), std::string::npos) << "only check's own options and every command's";
    EXPECT_EQ(check.find("\n  1   fix: "), std::string::npos) << "only the statuses check ends with";
}

TEST(CommandLineTest, VersionIsTheProjectsVersion) {
    const THostRun run = RunHost({"--version"});
    EXPECT_EQ(run.ExitCode, 0);
    // The expected text is built from the BRELT_VERSION macro, so a new version needs no change
    // here. Standard output is compared in full: one line and nothing after it.
    EXPECT_EQ(run.Out, std::string("brelt-designer ") + BRELT_VERSION + "\n");
    EXPECT_EQ(run.Err, "");
}
