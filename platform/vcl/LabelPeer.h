#pragma once
// The toolkit side of a label: a caption (SetText) drawn on its parent, never focused. Its
// focus control is the control that the caption's accelerator (&Name) moves the focus to.
#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/Label.h"

class TLabelPeer : public virtual TControlPeer {
public:
    virtual void SetAlignment(TAlignment alignment) = 0;
    virtual void SetLayout(TTextLayout layout) = 0;
    virtual void SetAutoSize(bool autoSize) = 0;
    virtual void SetTransparent(bool transparent) = 0;
    virtual void SetWordWrap(bool wordWrap) = 0;
    virtual void SetFocusControl(TWinControl* control) = 0;
};
