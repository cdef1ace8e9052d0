#pragma once
// Buttons with a picture (Glyph, held as the module writes it): a speed button, drawn on its
// parent and often grouped, and a bitmap button, a push button of a kind (OK, Cancel, ...).
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/GraphicControl.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
// Buttons' TButtonStyle, which is not the push button's.
enum TBitBtnStyle { bsAutoDetect, bsWin31, bsNew };
BRELT_DECLARE_TYPEINFO(TButtonLayout);
BRELT_DECLARE_TYPEINFO(TBitBtnKind);
BRELT_DECLARE_TYPEINFO(TBitBtnStyle);

class TSpeedButton : public TGraphicControl {
    BRELT_CLASS(TSpeedButton)

    explicit TSpeedButton(TComponent* owner);

    TBitmap* Glyph() const { return &FGlyph; }
    bool Flat() const { return FFlat; }
    bool Down() const { return FDown; }
    int GroupIndex() const { return FGroupIndex; }

private:
    mutable TBitmap FGlyph;
    bool FAllowAllUp = false, FDown = false, FFlat = false, FTransparent = true;
    int FGroupIndex = 0, FMargin = -1, FNumGlyphs = 1, FSpacing = 4, FImageIndex = -1;
    TButtonLayout FLayout = blGlyphLeft;
};

class TBitBtn : public TButton {
    BRELT_CLASS(TBitBtn)

    explicit TBitBtn(TComponent* owner) : TButton(owner) {}

    TBitmap* Glyph() const { return &FGlyph; }
    TBitBtnKind Kind() const { return FKind; }

private:
    mutable TBitmap FGlyph;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    TBitBtnStyle FStyle = bsAutoDetect;
    int FMargin = -1, FNumGlyphs = 1, FSpacing = 4;
};
