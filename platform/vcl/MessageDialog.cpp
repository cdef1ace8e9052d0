/*
 * Passes message dialogs to the current widget set and translates their enums: types and buttons
 * to identifier names through the type information, and buttons to modal results through a switch.
 */
#include "platform/vcl/MessageDialog.h"

#include "platform/vcl/WidgetSet.h"

BRELT_ENUM_TYPEINFO(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
BRELT_ENUM_TYPEINFO(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore", "mbAll",
                    "mbNoToAll", "mbYesToAll", "mbHelp", "mbClose")
BRELT_SET_TYPEINFO(TMsgDlgButtons, TMsgDlgBtn)

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return WidgetSet().MessageDlg(msg, type, buttons, helpCtx);
}

std::string MsgDlgTypeToString(TMsgDlgType type) {
    return ValueToText(*TypeInfoOf<TMsgDlgType>(), static_cast<std::int64_t>(type));
}

std::string MsgDlgBtnToString(TMsgDlgBtn button) {
    return ValueToText(*TypeInfoOf<TMsgDlgBtn>(), static_cast<std::int64_t>(button));
}

std::vector<std::string> MsgDlgButtonNames(TMsgDlgButtons buttons) {
    std::vector<std::string> names;
    // Walks the ordinals from mbYes to mbClose, so those two must stay first and last in the enum.
    // The result follows the enum, not the order in which a set was written: {mbCancel, mbOK}
    // gives mbOK, then mbCancel.
    for (int b = mbYes; b <= mbClose; ++b)
        if (buttons.Contains(static_cast<TMsgDlgBtn>(b)))
            names.push_back(MsgDlgBtnToString(static_cast<TMsgDlgBtn>(b)));
    return names;
}

TModalResult ModalResultOfButton(TMsgDlgBtn button) {
    // Without a default label, a compiler can warn when a new button is not handled here.
    switch (button) {
    case mbYes:
        return mrYes;
    case mbNo:
        return mrNo;
    case mbOK:
        return mrOk;
    case mbCancel:
        return mrCancel;
    case mbAbort:
        return mrAbort;
    case mbRetry:
        return mrRetry;
    case mbIgnore:
        return mrIgnore;
    case mbAll:
        return mrAll;
    case mbNoToAll:
        return mrNoToAll;
    case mbYesToAll:
        return mrYesToAll;
    case mbClose:
        return mrClose;
    // Help leaves the switch and gives mrNone, as does a value outside the enum.
    case mbHelp:
        break;
    }
    return mrNone;
}
