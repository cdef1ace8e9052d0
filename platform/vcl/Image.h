#pragma once
// A picture on its parent. Its Picture holds the environment's binary writing of the graphic
// as read (Picture.Data), which the host does not decode.
#include "platform/vcl/Graphic.h"
#include "platform/vcl/GraphicControl.h"

class TImage : public TGraphicControl {
    BRELT_CLASS(TImage)

    explicit TImage(TComponent* owner);

    TPicture* Picture() const { return &FPicture; }
    bool Stretch() const { return FStretch; }
    bool Center() const { return FCenter; }
    bool Proportional() const { return FProportional; }

private:
    mutable TPicture FPicture;
    bool FAutoSize = false, FCenter = false, FIncrementalDisplay = false, FProportional = false, FStretch = false,
         FTransparent = false;
};
