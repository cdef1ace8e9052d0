#pragma once
// Message dialogs as modal Qt message boxes. The type gives the icon and the title (mtError a
// critical icon and "Error", mtConfirmation a question mark and "Confirm", mtCustom no icon
// and the application's name); the buttons are the ones asked for, with the environment's
// captions (&Yes, &No, OK...); the text is shown as given, as plain text with its line breaks,
// in the font of the window that asks.
// Enter presses OK, else Yes, else the first button; Escape and the close box answer Cancel,
// else No, else OK, and without those whatever Qt picks (the only button, or the one that
// rejects), or nothing. Help ends no dialog (there is no help to show), so the answer is
// always one of the other buttons, as its modal result; a dialog asked for with no such
// button gets OK.
#include "platform/vcl/MessageDialog.h"

#include <string>

int QtMessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
