#pragma once
// The toolkit side of a push button with a caption (SetText). A click by a person is reported
// as TButton::Click. Default and Cancel only change how the button looks and which key
// presses it: the model decides what a click does.
#include "platform/vcl/ControlPeer.h"

class TButtonPeer : public virtual TWinControlPeer {
public:
    virtual void SetDefault(bool isDefault) = 0;
    virtual void SetCancel(bool cancel) = 0;
};
