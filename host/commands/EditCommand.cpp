#include "host/commands/EditCommand.h"

#include "host/commands/LiveSettings.h"
#include "host/dialog/EditSession.h"
#include "host/dialog/TextTranscript.h"
#include "host/document/ModuleDocument.h"
#include "host/document/ModuleSaver.h"
#include "host/document/PropertySnapshot.h"
#include "host/output/Place.h"
#include "host/output/StandardOutput.h"
#include "platform/rtl/RegularFile.h"

#include <memory>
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
    // the module file is written only after the dialog closed normally. It is JSON Lines, for
    // scripts, unless --format text asks for a person's reading of the dialog.
    const std::unique_ptr<TTranscript> transcript =
        options.Format == TOutputFormat::Text ? MakeTextTranscript(out, document) : MakeJsonTranscript(out);
    const bool modified = RunScriptedEdit(document, path, script, scriptName, *transcript);
    // A transcript that did not reach its file ends the run before the module is written.
    FlushStandardOutput(out);
    // Modified with every value as it was (OK pressed without a change) writes nothing, and
    // the transcript's last line says so.
    const std::vector<TLeafValue> after = SnapshotProperty(component, path.Property);
    const std::size_t changes =
        modified && SaveEditedProperty(document, path, before, after, target) ? ChangedLeaves(before, after).size() : 0;
    transcript->Saved(modified, changes, target);
    return 0;
}
