#pragma once
// A Qt peer that can hold the focus and children; a plain container is a bare widget that
// paints its colour. It records TabStop and TabOrder as pushed: the form peer moves the focus
// along the model's tab order, which is the truth, rather than along Qt's focus chain.
#include "platform/vcl/WinControl.h"
#include "platform/vcl/qt/QtControlPeer.h"

class TQtWinControlPeer : public TQtControlPeer, public virtual TWinControlPeer {
public:
    TQtWinControlPeer(TWinControl& control, QWidget* widget, TQtWinControlPeer* parent);

    TWinControl& WinControl() const { return static_cast<TWinControl&>(Control()); }
    bool TabStop() const { return FTabStop; }
    int TabOrder() const { return FTabOrder; }

    // A plain container shows no text.
    void SetText(const std::string&) override {}
    void SetTabStop(bool tabStop) override { FTabStop = tabStop; }
    void SetTabOrder(int tabOrder) override { FTabOrder = tabOrder; }

private:
    bool FTabStop = true;
    int FTabOrder = -1;
};
