#pragma once
// A container with bevelled edges and a caption in its middle, the usual holder of aligned
// controls (a tool panel on a form's top, a button row on its bottom).
#include "platform/vcl/WinControl.h"

class TPanel : public TWinControl {
    BRELT_CLASS(TPanel)

    explicit TPanel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    bool ShowCaption() const { return FShowCaption; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    int BorderWidth() const { return FBorderWidth; }

private:
    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    TBorderStyle FBorderStyle = bsNone;
    int FBorderWidth = 0;
    bool FAutoSize = false, FFullRepaint = true, FLocked = false, FShowCaption = true;
};
