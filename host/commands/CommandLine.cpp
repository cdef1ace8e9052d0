#include "host/commands/CommandLine.h"

#include "platform/classes/TypeInfo.h"

#include <algorithm>
#include <filesystem>

namespace {

// The options that take one value: given twice, the second would silently win over the first.
const char* const SingleOptions[] = {"--connections", "--platform", "--script", "--output", "--to"};

struct TArgs {
    const std::vector<std::string>& List;
    std::size_t At = 0;
    std::vector<std::string> Given; // the single options seen so far
    bool Done() const { return At >= List.size(); }
    const std::string& Peek() const { return List[At]; }
    // missing says what the command line lacks when it ends here.
    std::string Next(const std::string& missing) {
        if (Done())
            throw EUsageError(missing);
        return List[At++];
    }
    // A file's name, which cannot be empty: "" would name no file, or the current folder.
    std::string NextName(const std::string& missing) {
        std::string name = Next(missing);
        if (name.empty())
            throw EUsageError(missing + ", not ''");
        return name;
    }
    // The next argument, an option; one of SingleOptions only once.
    std::string NextOption() {
        std::string option = Next("");
        for (const char* single : SingleOptions)
            if (option == single) {
                if (std::find(Given.begin(), Given.end(), option) != Given.end())
                    throw EUsageError(option + " is given twice");
                Given.push_back(option);
            }
        return option;
    }
    // --output's file: a module is written to a file, never to standard output ("-"), for
    // which why gives the command's reason.
    std::string NextOutput(const char* why) {
        std::string name = NextName("--output needs a file name");
        if (name == "-")
            throw EUsageError(std::string("--output needs a file name, not '-': ") + why);
        return name;
    }
};

// A module file named without a command: a form description's name, or a file that exists.
bool IsModuleFile(const std::string& argument) {
    if (argument.size() > 4 && EndsText(argument, ".dfm"))
        return true;
    std::error_code ignored;
    return std::filesystem::is_regular_file(argument, ignored);
}

} // namespace

const char* UsageText() {
    return "usage: brelt-designer [--package FILE]... [--json] [--platform memory|qt]\n"
           "                      [--connect] [--connections FILE] [--module FILE]... COMMAND ...\n"
           "  packages                      what the loaded packages are and registered\n"
           "  inspect MODULE                components, datasets with their fields, and property editors\n"
           "  check MODULE [COMP.PROP]...   the problems each mapping's dialog lists when it opens\n"
           "  edit MODULE COMP.PROP [--script FILE|-] [--output FILE]\n"
           "                                open that property's editor; save the module when it changed\n"
           "  convert MODULE --to text|binary [--output FILE]\n"
           "                                the module in the other form file format (to standard output)\n"
           "  open MODULE...                the designer window on each module (needs a display); the\n"
           "                                command may be left out before module files\n"
           "  --module FILE opens another module beside the one a command opens, so that references\n"
           "  to its components (DmMain.ItemSource) resolve; a module of the same folder whose root\n"
           "  a reference names is opened without it. Only the command's own module is written.\n";
}

THostOptions ParseCommandLine(const std::vector<std::string>& list) {
    THostOptions options;
    TArgs args{list, 0, {}};
    while (!args.Done() && args.Peek().rfind("--", 0) == 0) {
        const std::string option = args.NextOption();
        if (option == "--package") {
            options.Packages.push_back(args.NextName("--package needs a package file"));
        } else if (option == "--connect") {
            options.Connect = true;
        } else if (option == "--module") {
            options.OtherModules.push_back(args.NextName("--module needs a module file"));
        } else if (option == "--connections") {
            options.Connections = args.NextName("--connections needs a file of connection definitions");
        } else if (option == "--json") {
            options.Json = true;
        } else if (option == "--platform") {
            const std::string value = args.Next("--platform needs memory or qt");
            if (value == "memory")
                options.Platform = TPlatformChoice::Memory;
            else if (value == "qt")
                options.Platform = TPlatformChoice::Qt;
            else
                throw EUsageError("--platform takes memory or qt, not '" + value + "'");
        } else if (option == "--help") {
            options.Command = THostCommand::Help;
            return options;
        } else {
            throw EUsageError("unknown option " + option);
        }
    }
    if (args.Done())
        throw EUsageError("no command given");
    if (IsModuleFile(args.Peek()) && args.Peek() != "packages" && args.Peek() != "help") {
        options.Command = THostCommand::Open;
        while (!args.Done())
            options.Modules.push_back(args.NextName("open needs a module file"));
        return options;
    }
    const std::string command = args.Next("");
    if (command == "packages") {
        options.Command = THostCommand::Packages;
    } else if (command == "inspect") {
        options.Command = THostCommand::Inspect;
        options.Module = args.NextName("inspect needs a module file");
    } else if (command == "check") {
        options.Command = THostCommand::Check;
        options.Module = args.NextName("check needs a module file");
        while (!args.Done())
            options.Properties.push_back(args.Next("check"));
    } else if (command == "edit") {
        options.Command = THostCommand::Edit;
        options.Module = args.NextName("edit needs a module file and a property (COMP.PROP)");
        options.Properties.push_back(args.Next("edit needs a property (COMP.PROP) after the module"));
        while (!args.Done()) {
            const std::string option = args.NextOption();
            if (option == "--script") {
                options.Script = args.NextName("--script needs a file (or - for standard input)");
            } else if (option == "--output") {
                // Only leaving the option out saves in place.
                options.Output = args.NextOutput("a module is never written to standard output");
            } else {
                throw EUsageError("unknown option " + option + " for edit");
            }
        }
    } else if (command == "convert") {
        options.Command = THostCommand::Convert;
        options.Module = args.NextName("convert needs a module file");
        bool formatGiven = false;
        while (!args.Done()) {
            const std::string option = args.NextOption();
            if (option == "--to") {
                const std::string value = args.Next("--to needs text or binary");
                if (value == "text")
                    options.ConvertTo = TFormFormat::Text;
                else if (value == "binary")
                    options.ConvertTo = TFormFormat::Binary;
                else
                    throw EUsageError("--to takes text or binary, not '" + value + "'");
                formatGiven = true;
            } else if (option == "--output") {
                // Only leaving the option out writes to standard output.
                options.Output = args.NextOutput("without --output, convert writes to standard output");
            } else {
                throw EUsageError("unknown option " + option + " for convert");
            }
        }
        if (!formatGiven)
            throw EUsageError("convert needs --to text or --to binary");
    } else if (command == "open") {
        options.Command = THostCommand::Open;
        options.Modules.push_back(args.NextName("open needs a module file"));
        while (!args.Done())
            options.Modules.push_back(args.NextName("open needs a module file"));
    } else if (command == "help") {
        options.Command = THostCommand::Help;
    } else {
        throw EUsageError("unknown command " + command);
    }
    if (!args.Done())
        throw EUsageError("unexpected argument " + args.Peek());
    for (const std::string& p : options.Properties)
        if (p.find('.') == std::string::npos || p.front() == '.' || p.back() == '.')
            throw EUsageError("'" + p + "' is not of the form COMPONENT.PROPERTY");
    return options;
}
