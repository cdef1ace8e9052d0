#pragma once
// A list of images of one size, a non-visual component that toolbars, menus, actions and
// buttons choose pictures from by index. Its pictures are the environment's binary writing of
// them (Bitmap = {...}), held as read and written back the same.
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/vcl/Color.h"

#include <string>

enum TColorDepth { cdDefault, cdDeviceDependent, cd4Bit, cd8Bit, cd16Bit, cd24Bit, cd32Bit };
enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
BRELT_DECLARE_TYPEINFO(TColorDepth);
BRELT_DECLARE_TYPEINFO(TDrawingStyle);
BRELT_DECLARE_TYPEINFO(TImageType);

class TCustomImageList : public TComponent {
    BRELT_CLASS(TCustomImageList)

    explicit TCustomImageList(TComponent* owner) : TComponent(owner) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The pictures as the module writes them.
    const std::string& Bitmap() const { return FBitmap; }

protected:
    int FWidth = 16, FHeight = 16, FAllocBy = 4;
    TColor FBlendColor = clNone, FBkColor = clNone;
    TColorDepth FColorDepth = cdDeviceDependent;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
    bool FMasked = true, FShareImages = false;
    int FGrayscaleFactor = 255;
    std::string FBitmap;
    TEventTable FEvents;
};

class TImageList : public TCustomImageList {
    BRELT_CLASS(TImageList)

    explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
};
