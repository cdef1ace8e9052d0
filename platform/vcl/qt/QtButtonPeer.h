#pragma once
// A push button as a QPushButton. A click (mouse, Space, or Enter on the focused button) is
// passed to TButton::Click. Qt's own default-button logic stays off (no auto-default), so
// that Enter presses only what the form peer decides; Default only makes it look the part.
#include "platform/vcl/Button.h"
#include "platform/vcl/ButtonPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QPushButton>

class TQtButtonPeer : public TQtWinControlPeer, public TButtonPeer {
public:
    TQtButtonPeer(TButton& button, TQtWinControlPeer& parent);

    TButton& Button() const { return static_cast<TButton&>(Control()); }
    QPushButton* PushButton() const { return static_cast<QPushButton*>(Widget()); }
    bool Default() const { return FDefault; }
    bool Cancel() const { return FCancel; }

    void UserClick();

    void SetText(const std::string& text) override;
    void SetDefault(bool isDefault) override;
    void SetCancel(bool cancel) override { FCancel = cancel; }

protected:
    std::vector<QPalette::ColorRole> ColorRoles() const override { return {QPalette::Button}; }
    std::vector<QPalette::ColorRole> FontColorRoles() const override { return {QPalette::ButtonText}; }

private:
    bool FDefault = false;
    bool FCancel = false;
};
