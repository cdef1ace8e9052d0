#pragma once
// Opens the editor of one published property as the inspector's dialog button does, on the
// memory peer: driven by a script (edit --script) or only to read what the dialog's first load
// found (check). The designer of the module says whether the editor changed it.
#include "host/dialog/Script.h"
#include "host/dialog/Transcript.h"
#include "host/document/ModuleDocument.h"
#include "host/document/PropertySnapshot.h"
#include "platform/rtl/PlacedError.h"

#include <string>
#include <vector>

// A script line that a person could not carry out (at its action's line and column), or a
// script that left the dialog open (at its last action, or the script as a whole without one).
class EScriptError : public EPlacedError {
public:
    EScriptError(const std::string& fileName, int line, int column, const std::string& reason)
        : EPlacedError(line > 0 ? fileName + "(" + std::to_string(line) + ":" + std::to_string(column) + "): " + reason
                                : fileName + ": " + reason,
                       fileName, line, line > 0 ? column : 0, reason) {}
};

// Whether the property of that component has a registered editor with a dialog.
bool HasDialogEditor(TModuleDocument& document, const TPropertyPath& path);
// Raises an Exception naming the module and the property when it has none.
void RequireDialogEditor(TModuleDocument& document, const TPropertyPath& path);

// Every property of the module's components that a registered editor serves with a dialog,
// in the module's order: what check looks at when no property is named.
std::vector<TPropertyPath> DialogProperties(TModuleDocument& document);

// Runs the script in the property's dialog, telling the transcript what happens (state dumps,
// message dialogs, and last the close). Returns whether the module was changed.
bool RunScriptedEdit(TModuleDocument& document, const TPropertyPath& path, const std::vector<TScriptAction>& script,
                     const std::string& scriptName, TTranscript& transcript);

// Opens the property's dialog with whatever widget set is installed (real windows) and waits
// until the developer closes it. Returns whether the module was changed.
bool RunInteractiveEdit(TModuleDocument& document, const TPropertyPath& path);

// Where the module stores that value under the component (its last setting, as that one
// counts), else where the component's header stands: propertyPath empty for the header.
TSourcePos StoredValuePosition(const TModuleDocument& document, const std::string& componentName,
                               const std::string& propertyPath);

// One problem the dialog lists right after it opened on a property, and where in the module a
// person mends it.
struct TCheckProblem {
    std::string Text;       // the line of the dialog's problem text as written, trailing blanks kept
    int Line = 0;           // of the stored value that the box painted red for it writes; where
    int Column = 0;         //   none is stored, or no box accounts for it, of the component's header
    std::string Suggestion; // what the dialog fills into that box itself on opening, if anything
    // The value under the property that the problem's box writes (Half.Field); empty for a
    // line no box accounts for.
    std::string StoredPath;
};

// The problems the dialog lists right after it opened on the property: the text in which its
// own class lists them (DialogBoxes.h), a problem a line. Each is tied to a box the dialog
// painted red, in the order its validation painted them, and through what that box writes
// (DialogLayout.h) to a place in the module.
std::vector<TCheckProblem> CheckProperty(TModuleDocument& document, const TPropertyPath& path);
