#pragma once
// Message dialogs: a text, a kind (which icon and title the toolkit shows) and a set of
// buttons. MessageDlg hands the dialog to the current widget set and returns the modal result
// of the button the person chose (mbYes gives mrYes, mbOK mrOk). The Help button only shows
// help and never ends a dialog, so it has no modal result.
#include "platform/classes/Set.h"
#include "platform/vcl/ModalResult.h"

#include <string>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp,
    mbClose
};
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
BRELT_DECLARE_TYPEINFO(TMsgDlgType);
BRELT_DECLARE_TYPEINFO(TMsgDlgBtn);
BRELT_DECLARE_TYPEINFO(TMsgDlgButtons);

inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);

// "mtError", "mbYes"; the buttons in the order of their ordinals.
std::string MsgDlgTypeToString(TMsgDlgType type);
std::string MsgDlgBtnToString(TMsgDlgBtn button);
std::vector<std::string> MsgDlgButtonNames(TMsgDlgButtons buttons);
// The result a button gives; mrNone for mbHelp.
TModalResult ModalResultOfButton(TMsgDlgBtn button);
