#pragma once
// A control drawn on its parent's surface: it never takes the focus and holds no children
// (a label). Whether it has a peer is up to its kind.
#include "platform/vcl/Control.h"

class TGraphicControl : public TControl {
    BRELT_CLASS(TGraphicControl)

    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
};
