#include "host/commands/EditCommand.h"

#include "host/commands/LiveSettings.h"
#include "host/dialog/EditSession.h"
#include "host/document/ModuleDocument.h"
#include "host/document/ModuleSaver.h"
#include "host/document/PropertySnapshot.h"
#include "host/output/JsonOutput.h"
#include "host/output/Place.h"
#include "host/output/StandardOutput.h"
#include "platform/rtl/RegularFile.h"

#include <sstream>
#include <string>
#include <vector>

int RunEditCommand(const THostOptions& options, std::istream& scriptInput, std::ostream& out) {
    TOpenedModule opened(options.Module, options.OtherModules, LiveSettingsOf(options));
    TModuleDocument& document = *opened;
    const TPropertyPath path = TPropertyPath::Parse(options.Properties.at(0));
    RequireDialogEditor(document, path);
    TComponent& component = *document.FindComponent(path.Component);
    const std::vector<TLeafValue> before = SnapshotProperty(component, path.Property);
    const std::string target = options.Output.empty() ? document.Path() : options.Output;
    if (options.Script.empty()) {
        if (RunInteractiveEdit(document, path) &&
            SaveEditedProperty(document, path, before, SnapshotProperty(component, path.Property), target)) {
            out << path.Text() << ": saved to " << target << "\n";
        } else {
            out << path.Text() << ": not changed\n";
        }
        return 0;
    }

    std::string scriptName = options.Script;
    std::string scriptText;
    if (options.Script == "-") {
        scriptName = StandardInputName;
        std::ostringstream text;
        text << scriptInput.rdbuf();
        scriptText = text.str();
    } else {
        scriptText = ReadRegularFile(options.Script);
    }
    const std::vector<TScriptAction> script = ParseScript(scriptText, scriptName);

    // The transcript goes out as the dialog runs, so that a run that stops shows how far it got;
    // the module file is written only after the dialog closed normally. It is JSON Lines unless
    // --format text asks for a person's text (options.Format == TOutputFormat::Text), which
    // RunScriptedEdit does not write yet: it writes JSON Lines for every format.
    const bool modified = RunScriptedEdit(document, path, script, scriptName, out);
    // A transcript that did not reach its file ends the run before the module is written.
    FlushStandardOutput(out);
    // Modified with every value as it was (OK pressed without a change) writes nothing, and
    // the transcript's last line says so.
    if (modified && !SaveEditedProperty(document, path, before, SnapshotProperty(component, path.Property), target))
        out << JsonText({{"event", "unchanged"}}) << "\n";
    return 0;
}
