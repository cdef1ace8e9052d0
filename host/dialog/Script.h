#pragma once
// A script of what a person does in a dialog, one action a line; `#` starts a comment line.
//
//   type NAME TEXT    replace the text of combo box NAME by TEXT (the rest of the line, may be empty)
//   pick NAME ITEM    pick the entry ITEM of combo box NAME's list
//   click NAME        press the button NAME (its caption or its name)
//   key KEY           press Tab, Shift+Tab, Escape or Enter in the focused control
//   answer BUTTON     the answer (Yes, No, OK, ...) to the next message dialog
//   close             the window's close box
//   dump              print the dialog's state
//
// Reading checks the form of each line only; whether a person could do it shows when it runs.
#include "platform/vcl/MessageDialog.h"

#include <string>
#include <string_view>
#include <vector>

enum class TScriptVerb { Type, Pick, Click, Key, Answer, Close, Dump };

struct TScriptAction {
    TScriptVerb Verb = TScriptVerb::Dump;
    std::string Name; // the control, the key or the button
    std::string Text; // type: the new text; pick: the entry
    TMsgDlgBtn Answer = mbOK;
    int Line = 0;
    int Column = 0; // of the verb
};

// Raises EParserError (file, line, column) for an unknown verb, a missing argument, an unknown
// key or answer, or a line that is too long.
std::vector<TScriptAction> ParseScript(std::string_view text, const std::string& fileName);

// Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Close (or mbYes ...), in
// any case.
bool ButtonFromName(const std::string& name, TMsgDlgBtn& button);
