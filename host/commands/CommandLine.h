#pragma once
// The command line of brelt-designer, as host/commands/CommandTable.cpp describes it (the one
// source of --help, the manual page, the README's synopsis and the shell completions):
//
//   brelt-designer [OPTION]... COMMAND [ARG]...
//
// Options may stand before or after the command, `--` ends them; an option's value follows it
// (`--to text`) or an `=` (`--to=text`). -h or --help anywhere asks for the help of the command
// given (or of the program), --version for the version, whatever else the line says.
//
// A wrong command line raises EUsageError with the reason, and the nearest known names for a
// name that is not known; the caller prints it with a pointer to the help.
#include "platform/rtl/Exception.h"

#include <optional>
#include <string>
#include <vector>

class EUsageError : public Exception {
public:
    using Exception::Exception;
};

enum class THostCommand { Packages, Inspect, Check, Edit, Fix, Convert, Open, Help, Version };
enum class TFormFormat { Text, Binary };
enum class TPlatformChoice { Automatic, Memory, Qt };
enum class TOutputFormat { Text, Json, Sarif, Github };
// What open's window shows beside the inspector: the person's last choice unless told.
enum class TDesignerView { Kept, Tree, Design };

struct THostOptions {
    std::vector<std::string> Packages; // empty: the design package installed beside the host
    // --format, or --json for json; unset when neither is given, so that a command chooses its
    // own (edit's transcript is JSON unless text is asked for).
    std::optional<TOutputFormat> Format;
    bool Json = false;       // Format is json: the commands that write JSON or text ask this
    bool Connect = false;    // datasets on a server may connect to describe their results
    std::string Connections; // a file of named connection definitions; empty without one
    // --path-map FROM=TO as given, in their order: FROM is never empty.
    std::vector<std::string> PathMaps;
    TPlatformChoice Platform = TPlatformChoice::Automatic;
    THostCommand Command = THostCommand::Help;
    THostCommand HelpOf = THostCommand::Help; // help: the command whose help; Help for the program's
    std::string Module;                       // inspect, edit, convert
    std::vector<std::string> Modules;         // open
    std::vector<std::string> Paths;           // check and fix: module files and folders
    // --module: modules opened beside each one a command opens, whose components its
    // references and its dialogs reach by their module's name (DmMain.ItemSource).
    std::vector<std::string> OtherModules;
    std::vector<std::string> Properties; // COMP.PROP
    std::string Script;                  // "-" for standard input; empty without a script
    std::string Output;                  // empty: save in place (convert: standard output)
    TFormFormat ConvertTo = TFormFormat::Text;
    std::string ConvertEol;          // convert --eol: "lf" or "crlf"; empty for the conversion's own
    int Jobs = 0;                    // check -j: workers; 0 for as many as the processors the program may use
    bool DryRun = false;             // fix: print the changes as a diff, write nothing
    std::string Screenshot;          // open: the picture to write instead of showing the window
    std::vector<std::string> Select; // open: the components selected at first
    TDesignerView View = TDesignerView::Kept;
};

THostOptions ParseCommandLine(const std::vector<std::string>& args);
