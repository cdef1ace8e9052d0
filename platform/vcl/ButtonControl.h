#pragma once
// A control with a caption beside its box (a check box, a radio button): whether it is checked,
// and on which side of the box the caption lies.
#include "platform/classes/EventTable.h"
#include "platform/vcl/WinControl.h"

class TButtonControl : public TWinControl {
    BRELT_CLASS(TButtonControl)

    explicit TButtonControl(TComponent* owner);

    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool checked) { FChecked = checked; }
    TLeftRight Alignment() const { return FAlignment; }
    bool WordWrap() const { return FWordWrap; }

protected:
    bool FChecked = false, FWordWrap = false;
    TLeftRight FAlignment = taRightJustify;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
BRELT_DECLARE_TYPEINFO(TCheckBoxState);

class TCheckBox : public TButtonControl {
    BRELT_CLASS(TCheckBox)

    explicit TCheckBox(TComponent* owner);

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState state);
    void SetChecked(bool checked) override;

private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

// A radio button is a tab stop while it is checked, as the environment's is.
class TRadioButton : public TButtonControl {
    BRELT_CLASS(TRadioButton)

    explicit TRadioButton(TComponent* owner);

    void SetChecked(bool checked) override;
};
