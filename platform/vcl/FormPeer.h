#pragma once
// The toolkit side of a form: a top-level window. Its bounds are those of its client area.
// It keeps the focus among the form's controls, reports each move of the focus that a person
// made (TCustomForm::PeerFocusChanged) and the close box (TCustomForm::PeerCloseRequested).
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Form.h"

class TFormPeer : public virtual TWinControlPeer {
public:
    virtual void SetBorderStyle(TFormBorderStyle style) = 0;
    virtual void SetPosition(TPosition position) = 0;
    // Moves the focus to a control of this form (null: to none) without reporting it back.
    virtual void SetActiveControl(TWinControl* control) = 0;
    // Runs the form's modal loop: handles input until, after one input is handled, the form's
    // ModalResult is not mrNone (a handler may set it and reset it, as a check that refuses to
    // close does); raises what the loop raises. The form is visible meanwhile.
    virtual void ShowModal() = 0;
    // The form's ModalResult became non-zero during the loop: a toolkit wakes its loop to check.
    virtual void EndModal() = 0;
};
