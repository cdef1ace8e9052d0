#pragma once
// The backend that shows controls: a toolkit (vcl/qt/) or the in-memory one that tests and
// scripts drive (vcl/memory/). It creates one peer per control, of the control's kind, under
// the peer of the control's parent; runs message dialogs; and is installed by the program that
// wants it, once per process, before any control has a peer.
#include "platform/vcl/MessageDialog.h"

#include <memory>

class TControlPeer;
class TWinControlPeer;
class TFormPeer;
class TGroupBoxPeer;
class TLabelPeer;
class TButtonPeer;
class TComboBoxPeer;
class TWinControl;
class TCustomForm;
class TGroupBox;
class TLabel;
class TButton;
class TComboBox;

class TWidgetSet {
public:
    TWidgetSet() = default;
    TWidgetSet(const TWidgetSet&) = delete;
    TWidgetSet& operator=(const TWidgetSet&) = delete;
    virtual ~TWidgetSet() = default;

    virtual std::unique_ptr<TFormPeer> CreateFormPeer(TCustomForm& form) = 0;
    // A plain container: a TWinControl of none of the kinds below.
    virtual std::unique_ptr<TWinControlPeer> CreateWinControlPeer(TWinControl& control, TWinControlPeer& parent) = 0;
    virtual std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TGroupBox& groupBox, TWinControlPeer& parent) = 0;
    virtual std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& label, TWinControlPeer& parent) = 0;
    virtual std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& button, TWinControlPeer& parent) = 0;
    virtual std::unique_ptr<TComboBoxPeer> CreateComboBoxPeer(TComboBox& comboBox, TWinControlPeer& parent) = 0;

    // Shows a message dialog and returns the modal result of the chosen button.
    virtual int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) = 0;
};

// The installed widget set; raises EInvalidOperation while none is.
TWidgetSet& WidgetSet();
bool WidgetSetInstalled();
// Raises EInvalidOperation while any control has a peer: those peers belong to the old one.
void SetWidgetSet(std::unique_ptr<TWidgetSet> widgetSet);
// The same, handing back the backend it replaces (null when none was set), for a host that
// runs something on another backend for a while and then puts its own back.
std::unique_ptr<TWidgetSet> ExchangeWidgetSet(std::unique_ptr<TWidgetSet> widgetSet);
