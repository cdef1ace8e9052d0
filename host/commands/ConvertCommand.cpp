#include "host/commands/ConvertCommand.h"

#include "host/document/ModuleDocument.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Strings.h"

int RunConvertCommand(const THostOptions& options, std::ostream& out) {
    std::string data = ReadRegularFile(options.Module);
    const bool fromText = !IsBinaryFormData(data);
    // A text's line breaks, kept when it is written as text again.
    const std::string sourceBreak = fromText ? TextLineBreak(data, "") : std::string();
    const TFormTree read = ReadFormData(std::move(data), options.Module);
    const TFormObject& tree = read.Root();
    std::string converted;
    try {
        // As the environment of the file written writes its own: the output's name tells
        // which, else the module's.
        const std::string& written = options.Output.empty() ? options.Module : options.Output;
        if (options.ConvertTo == TFormFormat::Binary) {
            converted = WriteBinaryForm(tree, EndsText(written, ".lfm") ? TBinaryStringKind::Utf8Bytes
                                                                        : TBinaryStringKind::Wide);
        } else {
            TFormTextStyle style = EnvironmentTextStyle(written);
            if (!options.ConvertEol.empty())
                style.LineBreak = options.ConvertEol == "crlf" ? "\r\n" : "\n";
            else if (!sourceBreak.empty())
                style.LineBreak = sourceBreak;
            converted = WriteFormText(tree, style);
        }
    } catch (const EConvertError& e) {
        throw Exception(options.Module + ": cannot convert: " + e.Message);
    }
    if (options.Output.empty())
        out << converted << std::flush;
    else
        SaveTextFileAtomically(options.Output, converted);
    return 0;
}
