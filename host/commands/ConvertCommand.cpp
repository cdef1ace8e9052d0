#include "host/commands/ConvertCommand.h"

#include "host/document/ModuleDocument.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/AtomicFile.h"

int RunConvertCommand(const THostOptions& options, std::ostream& out) {
    const TFormTree read = ReadFormData(ReadRegularFile(options.Module), options.Module);
    const TFormObject& tree = read.Root();
    std::string converted;
    try {
        converted = options.ConvertTo == TFormFormat::Binary ? WriteBinaryForm(tree) : WriteEnvironmentFormText(tree);
    } catch (const EConvertError& e) {
        throw Exception(options.Module + ": cannot convert: " + e.Message);
    }
    if (options.Output.empty())
        out << converted << std::flush;
    else
        SaveTextFileAtomically(options.Output, converted);
    return 0;
}
