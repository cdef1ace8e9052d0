/*
 * Describes two picture buttons to the class system, one built on a graphic control and the other
 * on the push button. Both publish the glyph read-only, since the bitmap is a member of the button
 * and is reached through a pointer, not replaced. They share the layout enumeration and the range
 * of 1 to 4 for the number of glyphs, so a change to either reaches both classes. The declared
 * defaults repeat the header's field initialisers and have to change with them.
 */
#include "platform/vcl/SpeedButton.h"

#include "platform/classes/ClassBuilder.h"

// Names match enumerators by position: in TBitBtnKind, bkCustom is 0, bkCancel 2 and bkAll 10. A
// name inserted in only one of the two lists would shift all the later ones.
BRELT_ENUM_TYPEINFO(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")
BRELT_ENUM_TYPEINFO(TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort",
                    "bkRetry", "bkIgnore", "bkAll")
BRELT_ENUM_TYPEINFO(TBitBtnStyle, "bsAutoDetect", "bsWin31", "bsNew")

namespace {

// TNumGlyphs: a glyph holds one to four pictures side by side.
const TTypeInfo* NumGlyphs() { return TypeInfoIntegerRange(1, 4); }

} // namespace

// Caption goes through accessors, not a field of this class, and declares no default. In the VCL
// an ImageIndex of -1 means no image, and a Margin of -1 centres the picture and text, so 0 would
// be a real setting for either.
BRELT_DEFINE_CLASS(TSpeedButton, TGraphicControl,
                   builder.Creatable()
                       .DataProperty("AllowAllUp", &TSpeedButton::FAllowAllUp)
                       .Default(false)
                       .Property<std::string, std::string>("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption)
                       .DataProperty("Down", &TSpeedButton::FDown)
                       .Default(false)
                       .DataProperty("Flat", &TSpeedButton::FFlat)
                       .Default(false)
                       .ReadOnlyProperty("Glyph", &TSpeedButton::Glyph)
                       .DataProperty("GroupIndex", &TSpeedButton::FGroupIndex)
                       .Default(0)
                       .DataProperty("ImageIndex", &TSpeedButton::FImageIndex)
                       .Default(-1)
                       .DataProperty("Layout", &TSpeedButton::FLayout)
                       .Default(blGlyphLeft)
                       .DataProperty("Margin", &TSpeedButton::FMargin)
                       .Default(-1)
                       .DataProperty("NumGlyphs", &TSpeedButton::FNumGlyphs, NumGlyphs())
                       .Default(1)
                       .DataProperty("Spacing", &TSpeedButton::FSpacing)
                       .Default(4)
                       .DataProperty("Transparent", &TSpeedButton::FTransparent)
                       .Default(true)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TBitBtn, TButton,
                   builder.Creatable()
                       .ReadOnlyProperty("Glyph", &TBitBtn::Glyph)
                       .DataProperty("Kind", &TBitBtn::FKind)
                       .Default(bkCustom)
                       .DataProperty("Layout", &TBitBtn::FLayout)
                       .Default(blGlyphLeft)
                       .DataProperty("Margin", &TBitBtn::FMargin)
                       .Default(-1)
                       .DataProperty("NumGlyphs", &TBitBtn::FNumGlyphs, NumGlyphs())
                       .Default(1)
                       .DataProperty("Spacing", &TBitBtn::FSpacing)
                       .Default(4)
                       .DataProperty("Style", &TBitBtn::FStyle)
                       .Default(bsAutoDetect)
                       .FullyModelled())

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }
