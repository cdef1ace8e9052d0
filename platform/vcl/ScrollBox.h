#pragma once
// A container that scrolls the controls it holds.
#include "platform/vcl/ScrollingWinControl.h"

class TScrollBox : public TScrollingWinControl {
    BRELT_CLASS(TScrollBox)

    explicit TScrollBox(TComponent* owner);

    TBorderStyle BorderStyle() const { return FBorderStyle; }

private:
    TBorderStyle FBorderStyle = bsSingle;
};
