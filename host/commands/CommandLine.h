#pragma once
// The command line of brelt-designer:
//
//   brelt-designer [--package FILE]... [--json] [--platform memory|qt]
//                  [--connect] [--connections FILE] [--module FILE]... COMMAND ...
//     packages                      what the loaded packages are and registered
//     inspect MODULE                components, datasets with their fields, editors
//     check MODULE [COMP.PROP]...   the problems each mapping's dialog lists when it opens
//     edit MODULE COMP.PROP [--script FILE|-] [--output FILE]
//     convert MODULE --to text|binary [--output FILE]
//     open MODULE...                the designer window on each module (also without the
//                                   command, when the first argument is a module file)
//
// A wrong command line raises EUsageError with the reason; the caller prints the usage.
#include "platform/rtl/Exception.h"

#include <string>
#include <vector>

class EUsageError : public Exception {
public:
    using Exception::Exception;
};

enum class THostCommand { Packages, Inspect, Check, Edit, Convert, Open, Help };
enum class TFormFormat { Text, Binary };
enum class TPlatformChoice { Automatic, Memory, Qt };

struct THostOptions {
    std::vector<std::string> Packages; // empty: the design package installed beside the host
    bool Json = false;
    bool Connect = false;    // datasets on PostgreSQL may connect to describe their results
    std::string Connections; // a file of named connection definitions; empty without one
    TPlatformChoice Platform = TPlatformChoice::Automatic;
    THostCommand Command = THostCommand::Help;
    std::string Module;
    std::vector<std::string> Modules; // open
    // --module: modules opened beside each one a command opens, whose components its
    // references and its dialogs reach by their module's name (DmMain.ItemSource).
    std::vector<std::string> OtherModules;
    std::vector<std::string> Properties; // COMP.PROP
    std::string Script;                  // "-" for standard input; empty without a script
    std::string Output;                  // empty: save in place (convert: standard output)
    TFormFormat ConvertTo = TFormFormat::Text;
};

THostOptions ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
