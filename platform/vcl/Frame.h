#pragma once
// A frame: a container of controls designed in a module of its own and placed on forms (an
// `inline` object of a form's description). It is a control, not a window: no caption, no
// border, no modal loop.
#include "platform/vcl/ScrollingWinControl.h"

class TFrame : public TScrollingWinControl {
    BRELT_CLASS(TFrame)

    explicit TFrame(TComponent* owner);
};
