#pragma once
// A container that scrolls what it holds when it is larger than its client area: a form, a
// frame, a scroll box. Its scroll bars are persistents of their own (HorzScrollBar.Range).
#include "platform/classes/Persistent.h"
#include "platform/vcl/WinControl.h"

enum TScrollBarStyle { ssRegular, ssFlat, ssHotTrack };
BRELT_DECLARE_TYPEINFO(TScrollBarStyle);

class TControlScrollBar : public TPersistent {
    BRELT_CLASS(TControlScrollBar)

    TControlScrollBar() = default;

    // The size of what the container shows through it; 0: only what its controls take.
    int Range() const { return FRange; }
    void SetRange(int range) { FRange = range; }
    bool Visible() const { return FVisible; }
    bool IsRangeStored() const { return FRange != 0; }

private:
    int FButtonSize = 0, FIncrement = 8, FMargin = 0, FPosition = 0, FRange = 0, FSize = 0, FThumbSize = 0;
    TColor FColor = clBtnHighlight;
    bool FParentColor = true, FSmooth = false, FTracking = false, FVisible = true;
    TScrollBarStyle FStyle = ssRegular;
};

class TScrollingWinControl : public TWinControl {
    BRELT_CLASS(TScrollingWinControl)

    explicit TScrollingWinControl(TComponent* owner) : TWinControl(owner) {}

    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool autoScroll) { FAutoScroll = autoScroll; }
    TControlScrollBar* HorzScrollBar() const { return &FHorzScrollBar; }
    TControlScrollBar* VertScrollBar() const { return &FVertScrollBar; }

protected:
    bool FAutoScroll = true;

private:
    mutable TControlScrollBar FHorzScrollBar, FVertScrollBar;
};
