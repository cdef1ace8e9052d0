#pragma once
// A frame with a caption around other controls. It is not a tab stop itself: Tab visits its
// children at its place in its parent's tab order.
#include "platform/vcl/WinControl.h"

class TGroupBox : public TWinControl {
    BRELT_CLASS(TGroupBox)

    explicit TGroupBox(TComponent* owner);

    bool ShowFrame() const { return FShowFrame; }

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;

private:
    bool FShowFrame = true, FDefaultHeaderFont = true;
    mutable TFont FHeaderFont;

    TFont* HeaderFont() const { return &FHeaderFont; }
    bool IsHeaderFontStored() const { return !FDefaultHeaderFont; }
};
