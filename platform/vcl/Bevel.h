#pragma once
// A line or a frame drawn on its parent, lowered or raised, that groups or parts controls.
#include "platform/vcl/GraphicControl.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
BRELT_DECLARE_TYPEINFO(TBevelShape);
BRELT_DECLARE_TYPEINFO(TBevelStyle);

class TBevel : public TGraphicControl {
    BRELT_CLASS(TBevel)

    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return FShape; }
    TBevelStyle Style() const { return FStyle; }

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};
