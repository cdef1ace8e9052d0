/*
 * Turns the argument list into THostOptions, or throws EUsageError with a message for the user.
 * Scan first splits the list into options and operands without judging their values.
 * ParseCommandLine then settles the command, because which options are allowed and how some errors
 * are worded depend on it. ApplyOption checks and stores each option, TakeOperands does the same
 * for the operands, and the last checks look at combinations. Options go before operands, since
 * some operand rules read options already stored.
 */
#include "host/commands/CommandLine.h"

#include "host/commands/CommandTable.h"
#include "platform/rtl/NearestNames.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

// No machine runs more workers usefully; a larger number is a slip of the keyboard.
constexpr int MaxJobs = 4096;

// One option as the command line gave it: the name typed (-j or --jobs) and its value.
struct TGivenOption {
    const TOptionEntry* Entry;
    std::string Name;
    std::string Value;
};

// The command line sorted into options and the other arguments, in their order. The first
// fault found waits until the scan has seen everything: --help or --version anywhere wins.
struct TScan {
    std::vector<TGivenOption> Options;
    std::vector<std::string> Operands;
    std::optional<TOptionId> Asked; // the first of --help and --version
    std::string Fault;

    // Keeps the first reason only, so the user hears of the leftmost fault.
    void Fail(const std::string& reason) {
        if (Fault.empty())
            Fault = reason;
    }
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Needs(const TGivenOption& option);

// Never throws a usage error itself: faults are recorded and the loop goes on, so that a later
// --help is still seen.
TScan Scan(const std::vector<std::string>& list) {
    TScan scan;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& argument = list[i];
        // A lone "-" and an empty argument are shorter than two characters and so count as
        // operands.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            scan.Operands.push_back(argument);
            continue;
        }
        // The "--" itself is dropped, and everything after it is an operand, even with a leading
        // dash.
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value, and -jVALUE for a short option that takes a value.
        std::string name = argument;
        std::optional<std::string> inlineValue;
        if (argument.starts_with("--")) {
            // Only the first equals sign splits: --name=a=b gives the name --name and the value
            // a=b.
            const std::size_t equals = argument.find('=');
            if (equals != std::string::npos) {
                name = argument.substr(0, equals);
                inlineValue = argument.substr(equals + 1);
            }
        } else if (argument.size() > 2) {
            // With -j8, the first two characters find the option and the value is 8. With -j=8 the
            // value is "=8", which JobsOf refuses. When the two characters name no option that
            // takes a value, the whole argument is looked up as a name and normally ends as an
            // unknown option.
            const TOptionEntry* shortOption = FindOption(argument.substr(0, 2));
            if (shortOption != nullptr && *shortOption->Value != '\0') {
                name = argument.substr(0, 2);
                inlineValue = argument.substr(2);
            }
        }
        const TOptionEntry* entry = FindOption(name);
        // Nothing is known about whether an unknown option takes a value, so the argument after it
        // is scanned as usual.
        if (entry == nullptr) {
            scan.Fail("unknown option " + Quoted(name) + DidYouMean(NearestNames(name, OptionNames()), "'"));
            continue;
        }
        if ((entry->Id == TOptionId::Help || entry->Id == TOptionId::Version) && !scan.Asked)
            scan.Asked = entry->Id;
        TGivenOption given{entry, name, {}};
        // An empty Value in the table marks a plain switch, which is stored with an empty value.
        if (*entry->Value == '\0') {
            if (inlineValue)
                scan.Fail(name + " takes no value");
        } else if (inlineValue) {
            // May be empty, as in --output=; the functions that read the value later decide
            // whether that is allowed.
            given.Value = *inlineValue;
        } else if (i + 1 < list.size()) {
            // The next argument is taken whatever it looks like, which lets "-" follow --script.
            // Advancing i keeps it from being scanned again, so an option's name in this place is
            // a value and not an option.
            given.Value = list[++i];
        } else {
            // The option stood last with no value. It is not added to the list, so the rest of the
            // code never meets a value option without its value.
            scan.Fail(Needs(given));
            continue;
        }
        scan.Options.push_back(std::move(given));
    }
    return scan;
}

// A module file named without a command: a form description's name, or a file that exists.
bool IsModuleFile(const std::string& argument) {
    // The extension is enough, whether or not the file exists: a mistyped module name is then
    // taken as a module and not as an unknown command. The length test leaves out a bare ".dfm".
    if (argument.size() > 4 && (EndsText(argument, ".dfm") || EndsText(argument, ".lfm")))
        return true;
    // The overload with an error code returns false where the other would throw, for instance on a
    // folder that cannot be read.
    std::error_code ignored;
    return std::filesystem::is_regular_file(argument, ignored);
}

// Whether an argument of check after its first path is another path, not COMP.PROP: a name with
// a folder in it or a module's extension, or a file or folder that exists.
bool IsPath(const std::string& argument) {
    // A slash settles it without looking at the disk, so a missing file in a folder still counts
    // as a path.
    if (argument.find('/') != std::string::npos || IsModuleFile(argument))
        return true;
    std::error_code ignored;
    return std::filesystem::exists(argument, ignored);
}

// Joins words for a sentence: one gives "a", two give "a or b", three give "a, b or c".
std::string ChoiceList(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

// What the command line lacks when an option's value is missing or empty.
std::string Needs(const TGivenOption& option) {
    switch (option.Entry->Id) {
    case TOptionId::Package:
        return option.Name + " needs a package file";
    case TOptionId::Module:
        return option.Name + " needs a module file";
    case TOptionId::Connections:
        return option.Name + " needs a file of connection definitions";
    case TOptionId::Script:
        return option.Name + " needs a file (or - for standard input)";
    case TOptionId::Output:
        return option.Name + " needs a file name";
    case TOptionId::Jobs:
        return option.Name + " needs a number of workers";
    case TOptionId::PathMap:
        return option.Name + " needs FROM=TO";
    case TOptionId::Screenshot:
        return option.Name + " needs a file name";
    case TOptionId::Select:
        return option.Name + " needs a component's name";
    // The remaining options that take a value choose from fixed words, so the message can list
    // them.
    default:
        return option.Name + " needs " + ChoiceList(option.Entry->Choices());
    }
}

// A file's name, which cannot be empty: "" would name no file, or the current folder.
std::string NameOf(const TGivenOption& option) {
    if (option.Value.empty())
        throw EUsageError(Needs(option) + ", not ''");
    return option.Value;
}

// The word of a Choice, which must be one of its words.
std::string ChoiceOf(const TGivenOption& option) {
    const std::vector<std::string> words = option.Entry->Choices();
    // The match is exact, case included, so callers can compare the result with literals and treat
    // the last word as the remaining case.
    if (std::find(words.begin(), words.end(), option.Value) != words.end())
        return option.Value;
    if (option.Value.empty())
        throw EUsageError(Needs(option));
    throw EUsageError(option.Name + " takes " + ChoiceList(words) + ", not " + Quoted(option.Value) +
                      DidYouMean(NearestNames(option.Value, words), "'"));
}

int JobsOf(const TGivenOption& option) {
    int jobs = 0;
    const std::string& text = option.Value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // The whole text must be the number. "4x" stops before the end, "+4" and " 4" do not parse,
    // and a number too large for int sets the error; 0 and 4097 fail the range test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > MaxJobs)
        throw EUsageError(option.Name + " takes a number of workers from 1 to " + std::to_string(MaxJobs) + ", not " +
                          Quoted(text));
    return jobs;
}

TOutputFormat FormatOf(const std::string& word) {
    if (word == "json")
        return TOutputFormat::Json;
    if (word == "sarif")
        return TOutputFormat::Sarif;
    if (word == "github")
        return TOutputFormat::Github;
    // Reached for "text" alone, because ChoiceOf has already refused words outside the table.
    return TOutputFormat::Text;
}

const char* FormatName(TOutputFormat format) {
    switch (format) {
    case TOutputFormat::Json:
        return "json";
    case TOutputFormat::Sarif:
        return "sarif";
    case TOutputFormat::Github:
        return "github";
    case TOutputFormat::Text:
        break;
    }
    return "text";
}

// Needs options.Command to be set, as the message for --output depends on it. Each value is
// checked before it is stored, and a bad one throws.
void ApplyOption(THostOptions& options, const TGivenOption& option) {
    switch (option.Entry->Id) {
    // Nothing to do: ParseCommandLine returns before this point when either was asked for.
    case TOptionId::Help:
    case TOptionId::Version:
        break;
    case TOptionId::Package:
        options.Packages.push_back(NameOf(option));
        break;
    case TOptionId::Module:
        options.OtherModules.push_back(NameOf(option));
        break;
    case TOptionId::Connections:
        options.Connections = NameOf(option);
        break;
    case TOptionId::Connect:
        options.Connect = true;
        break;
    case TOptionId::PathMap: {
        const std::size_t equals = option.Value.find('=');
        // FROM may not be empty, but TO may: "/a=" passes and "=/b" does not. The text is stored
        // unsplit.
        if (equals == std::string::npos || equals == 0)
            throw EUsageError(Needs(option) + ", not " + Quoted(option.Value));
        options.PathMaps.push_back(option.Value);
        break;
    }
    case TOptionId::Format:
    case TOptionId::Json: {
        // --json is shorthand for --format json, so both spellings share one field and one check.
        const TOutputFormat format =
            option.Entry->Id == TOptionId::Json ? TOutputFormat::Json : FormatOf(ChoiceOf(option));
        // Asking twice for the same format is fine: --json with --format json passes, and --json
        // with --format sarif throws in either order. The message names whichever of the two is
        // not JSON.
        if (options.Format && *options.Format != format)
            throw EUsageError("--json and --format " +
                              std::string(FormatName(format == TOutputFormat::Json ? *options.Format : format)) +
                              " ask for different output");
        options.Format = format;
        options.Json = format == TOutputFormat::Json;
        break;
    }
    case TOptionId::Platform:
        options.Platform = ChoiceOf(option) == "memory" ? TPlatformChoice::Memory : TPlatformChoice::Qt;
        break;
    case TOptionId::Jobs:
        options.Jobs = JobsOf(option);
        break;
    case TOptionId::Script:
        options.Script = NameOf(option);
        break;
    case TOptionId::Output:
        // Only leaving the option out saves in place, or writes a conversion to standard output.
        options.Output = NameOf(option);
        if (options.Output == "-")
            throw EUsageError(option.Name + " needs a file name, not '-': " +
                              (options.Command == THostCommand::Convert
                                   ? "without --output, convert writes to standard output"
                                   : "a module is never written to standard output"));
        break;
    case TOptionId::To:
        options.ConvertTo = ChoiceOf(option) == "text" ? TFormFormat::Text : TFormFormat::Binary;
        break;
    case TOptionId::Eol:
        options.ConvertEol = ChoiceOf(option);
        break;
    case TOptionId::DryRun:
        options.DryRun = true;
        break;
    case TOptionId::Screenshot:
        options.Screenshot = NameOf(option);
        break;
    case TOptionId::Select:
        options.Select.push_back(NameOf(option));
        break;
    case TOptionId::View:
        options.View = ChoiceOf(option) == "tree" ? TDesignerView::Tree : TDesignerView::Design;
        break;
    }
}

std::string CommandsOf(const TOptionEntry& entry) {
    std::vector<std::string> names;
    for (THostCommand command : entry.Commands)
        names.emplace_back(CommandEntry(command).Name);
    return ChoiceList(names);
}

// The operands of the command, from the second on: arguments lists the command line's.
void TakeOperands(THostOptions& options, const std::vector<std::string>& arguments) {
    std::size_t at = 1;
    const auto more = [&] { return at < arguments.size(); };
    // A file's name, which cannot be empty: "" would name no file, or the current folder.
    const auto name = [&](const std::string& missing) {
        // Returns the current argument and moves past it; the text passed in is the error for a
        // missing or empty one.
        if (!more())
            throw EUsageError(missing);
        if (arguments[at].empty())
            throw EUsageError(missing + ", not ''");
        return arguments[at++];
    };
    switch (options.Command) {
    case THostCommand::Packages:
        break;
    case THostCommand::Inspect:
        options.Module = name("inspect needs a module file");
        break;
    case THostCommand::Convert:
        options.Module = name("convert needs a module file");
        break;
    case THostCommand::Edit:
        options.Module = name("edit needs a module file and a property (COMP.PROP)");
        if (!more())
            throw EUsageError("edit needs a property (COMP.PROP) after the module");
        // Not tested for emptiness here; the loop at the end of the function refuses an empty
        // property.
        options.Properties.push_back(arguments[at++]);
        break;
    case THostCommand::Check:
        options.Paths.push_back(name("check needs a module file"));
        while (more()) {
            // Paths and properties may come in any order. An empty argument goes to the path
            // branch so that name() refuses it as an empty file name.
            if (IsPath(arguments[at]) || arguments[at].empty())
                options.Paths.push_back(name("check needs a module file"));
            else
                options.Properties.push_back(arguments[at++]);
        }
        if (!options.Properties.empty()) {
            std::error_code ignored;
            // A property needs one module to belong to, so it is refused with a second path or
            // with a folder, even one holding a single module.
            if (options.Paths.size() > 1 || std::filesystem::is_directory(options.Paths.front(), ignored))
                throw EUsageError("COMP.PROP names properties of one module: give one module file with " +
                                  options.Properties.front());
        }
        break;
    case THostCommand::Fix:
        options.Paths.push_back(name("fix needs a module file or folder"));
        while (more())
            options.Paths.push_back(name("fix needs a module file or folder"));
        break;
    case THostCommand::Open:
        options.Modules.push_back(name("open needs a module file"));
        while (more())
            options.Modules.push_back(name("open needs a module file"));
        // The screenshot option has already been stored by now, as options are applied before
        // operands.
        if (!options.Screenshot.empty() && options.Modules.size() > 1)
            throw EUsageError("--screenshot takes the picture of one module's window, not of " +
                              std::to_string(options.Modules.size()));
        break;
    case THostCommand::Help:
        // The command to explain is optional; without it HelpOf keeps its default.
        if (more()) {
            const TCommandEntry* entry = FindCommand(arguments[at]);
            if (entry == nullptr)
                throw EUsageError("unknown command " + Quoted(arguments[at]) +
                                  DidYouMean(NearestNames(arguments[at], CommandNames()), "'"));
            options.HelpOf = entry->Command;
            ++at;
        }
        break;
    case THostCommand::Version:
        break;
    }
    if (more())
        throw EUsageError("unexpected argument " + arguments[at]);
    // Wants a dot with something on both sides: "A.B" and "A.B.C" pass, "A", ".B" and "A." do not.
    // An empty string has no dot, so the first test stops before front() and back(), which need a
    // character.
    for (const std::string& p : options.Properties)
        if (p.find('.') == std::string::npos || p.front() == '.' || p.back() == '.')
            throw EUsageError("'" + p + "' is not of the form COMPONENT.PROPERTY");
}

} // namespace

THostOptions ParseCommandLine(const std::vector<std::string>& list) {
    const TScan scan = Scan(list);
    THostOptions options;
    // Null for no operand or an unknown word, which is not yet an error: help must still work in
    // both cases.
    const TCommandEntry* named = scan.Operands.empty() ? nullptr : FindCommand(scan.Operands.front());
    if (scan.Asked == TOptionId::Help) {
        options.Command = THostCommand::Help;
        // "check --help" explains check; with an unknown word, the help is the general one.
        if (named != nullptr)
            options.HelpOf = named->Command;
        return options;
    }
    if (scan.Asked == TOptionId::Version) {
        options.Command = THostCommand::Version;
        return options;
    }
    // Raised only after --help and --version had their turn, and before any complaint about the
    // command, since a faulty option can leave its value among the operands.
    if (!scan.Fault.empty())
        throw EUsageError(scan.Fault);
    if (scan.Operands.empty())
        throw EUsageError("no command given");

    std::vector<std::string> operands = scan.Operands;
    // A command's name wins over a file of the same name in the current folder.
    if (named != nullptr) {
        options.Command = named->Command;
    } else if (IsModuleFile(operands.front())) {
        // Module files without a command: the designer window on each.
        options.Command = THostCommand::Open;
        // Puts the list back in the form TakeOperands expects, so "A.dfm B.dfm" is read as "open
        // A.dfm B.dfm".
        operands.insert(operands.begin(), "open");
    } else {
        throw EUsageError("unknown command " + Quoted(operands.front()) +
                          DidYouMean(NearestNames(operands.front(), CommandNames()), "'"));
    }

    // The options of one value given twice: the second would silently win over the first.
    std::vector<TOptionId> given;
    for (const TGivenOption& option : scan.Options) {
        const TOptionEntry& entry = *option.Entry;
        if (!entry.Of(options.Command))
            throw EUsageError(option.Name + " is an option of " + CommandsOf(entry) + ", not of " +
                              CommandEntry(options.Command).Name);
        // Plain switches may be repeated, as setting them again changes nothing.
        if (*entry.Value != '\0' && !entry.Repeatable) {
            if (std::find(given.begin(), given.end(), entry.Id) != given.end())
                throw EUsageError(option.Name + " is given twice");
            given.push_back(entry.Id);
        }
        ApplyOption(options, option);
    }
    TakeOperands(options, operands);
    // The given list holds only options that take a value and are not repeatable, so Required
    // works for that kind alone; another kind marked so would be reported missing even when
    // present.
    for (const TOptionEntry& entry : OptionEntries())
        if (entry.Required && entry.Of(options.Command) &&
            std::find(given.begin(), given.end(), entry.Id) == given.end()) {
            const std::vector<std::string> words = entry.Choices();
            std::string ways;
            // Spells out each choice in full, in the manner of "--to text or --to binary".
            for (std::size_t i = 0; i < words.size(); ++i)
                ways += (i == 0 ? "" : " or ") + std::string(entry.Long) + " " + words[i];
            throw EUsageError(std::string(CommandEntry(options.Command).Name) + " needs " + ways);
        }
    // Checked after all options are stored, so their order on the command line does not matter.
    if (!options.ConvertEol.empty() && options.ConvertTo == TFormFormat::Binary)
        throw EUsageError("--eol is for --to text: a binary form file has no lines");
    return options;
}
