/*
 * Parses a form file into a tree, renders that tree in the format asked for and writes it out only
 * once the whole conversion has succeeded.
 */
#include "host/ConvertCommand.h"

#include "host/ModuleDocument.h"
#include "platform/classes/BinaryFormReader.h"
#include "platform/classes/BinaryFormWriter.h"
#include "platform/classes/FormWriter.h"
#include "platform/rtl/AtomicFile.h"

int RunConvertCommand(const THostOptions& options, std::ostream& out) {
    const TFormTree read = ReadFormData(ReadTextFile(options.Module), options.Module);
    const TFormObject& tree = read.Root();
    std::string converted;
    try {
        converted = options.ConvertTo == TFormFormat::Binary ? WriteBinaryForm(tree) : WriteEnvironmentFormText(tree);
    } catch (const EConvertError& e) {
        // Raised again with the module's path in front, so that the message tells which file
        // failed.
        throw Exception(options.Module + ": cannot convert: " + e.Message);
    }
    if (options.Output.empty())
        out << converted << std::flush;
    else
        SaveTextFileAtomically(options.Output, converted);
    return 0;
}
