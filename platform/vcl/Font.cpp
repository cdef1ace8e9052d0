/*
 * Describes TFont to the property system and implements its setters, comparison and copying. The
 * setters for name, height, colour, charset and style return early when the value is the same;
 * otherwise they store it and call Changed, which tells the owning control through OnChange. Size
 * has no field of its own: it is computed from FHeight and set through SetHeight.
 */
#include "platform/vcl/Font.h"

#include "platform/classes/ClassBuilder.h"

#include <cmath>

// The names follow the order of the enumerators in the header; keep both lists in step.
BRELT_ENUM_TYPEINFO(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
BRELT_SET_TYPEINFO(TFontStyles, TFontStyle)
BRELT_ENUM_TYPEINFO(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
BRELT_ENUM_TYPEINFO(TFontQuality, "fqDefault", "fqDraft", "fqProof", "fqNonAntialiased", "fqAntialiased", "fqClearType",
                    "fqClearTypeNatural")

const TTypeInfo* TypeInfoFontCharset() {
    // Built once, on the first call; being static, it keeps the returned pointer valid afterwards.
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TFontCharset";
        t.Kind = TTypeKind::tkInteger;
        t.MinValue = 0;
        t.MaxValue = 255;
        // HANGEUL_CHARSET and HANGUL_CHARSET both stand for 129, so either name reads as the same
        // value.
        t.IntIdents = {{"ANSI_CHARSET", ANSI_CHARSET},
                       {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                       {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                       {"MAC_CHARSET", MAC_CHARSET},
                       {"SHIFTJIS_CHARSET", SHIFTJIS_CHARSET},
                       {"HANGEUL_CHARSET", HANGEUL_CHARSET},
                       {"HANGUL_CHARSET", HANGEUL_CHARSET},
                       {"JOHAB_CHARSET", JOHAB_CHARSET},
                       {"GB2312_CHARSET", GB2312_CHARSET},
                       {"CHINESEBIG5_CHARSET", CHINESEBIG5_CHARSET},
                       {"GREEK_CHARSET", GREEK_CHARSET},
                       {"TURKISH_CHARSET", TURKISH_CHARSET},
                       {"VIETNAMESE_CHARSET", VIETNAMESE_CHARSET},
                       {"HEBREW_CHARSET", HEBREW_CHARSET},
                       {"ARABIC_CHARSET", ARABIC_CHARSET},
                       {"BALTIC_CHARSET", BALTIC_CHARSET},
                       {"RUSSIAN_CHARSET", RUSSIAN_CHARSET},
                       {"THAI_CHARSET", THAI_CHARSET},
                       {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
                       {"OEM_CHARSET", OEM_CHARSET}};
        return t;
    }();
    return &info;
}

BRELT_DEFINE_CLASS(TFont, TPersistent,
                   builder.Creatable()
                       .Property("Charset", &TFont::Charset, &TFont::SetCharset, TypeInfoFontCharset())
                       .Property("Color", &TFont::Color, &TFont::SetColor, TypeInfoColor())
                       .Property("Height", &TFont::Height, &TFont::SetHeight)
                       .Property("Name", &TFont::Name, &TFont::SetName)
                       .DataProperty("Orientation", &TFont::FOrientation)
                       .Default(0)
                       .DataProperty("Pitch", &TFont::FPitch)
                       .Default(fpDefault)
                       .DataProperty("Quality", &TFont::FQuality)
                       .Default(fqDefault)
                       // Height says it: the environment never writes Size.
                       .Property("Size", &TFont::Size, &TFont::SetSize)
                       .NotStored()
                       .Property("Style", &TFont::Style, &TFont::SetStyle)
                       .FullyModelled())

namespace {
// Fixed, so Size does not depend on the screen or on a form's PixelsPerInch.
constexpr int PixelsPerInch = 96;
}

void TFont::SetName(std::string name) {
    if (name == FName)
        return;
    FName = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FHeight)
        return;
    FHeight = height;
    Changed();
}

// The default height of -11 gives 11 * 72 / 96 = 8.25, so 8 points. A positive height gives a
// negative size.
int TFont::Size() const { return static_cast<int>(std::lround(-FHeight * 72.0 / PixelsPerInch)); }

// 8 points give 10.67, rounded to 11 and stored as -11. Rounding makes several heights share a
// size: -10 and -11 both read as 8.
void TFont::SetSize(int points) { SetHeight(-static_cast<int>(std::lround(points * double(PixelsPerInch) / 72.0))); }

void TFont::SetColor(TColor color) {
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TFont::SetCharset(int charset) {
    // Checked while still an int: after narrowing to TFontCharset, 256 would pass as 0. A rejected
    // value leaves the font unchanged.
    if (charset < 0 || charset > 255)
        throw EConvertError("Font charset " + std::to_string(charset) + " is out of range (0 to 255)");
    if (charset == FCharset)
        return;
    FCharset = static_cast<TFontCharset>(charset);
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TFont::Assign(const TPersistent& source) {
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (font == nullptr) {
        // A source that is not a font is left to the base class.
        TPersistent::Assign(source);
        return;
    }
    // Also covers assigning a font to itself.
    if (*font == *this)
        return;
    // Written directly to the fields, since going through the setters would call OnChange up to
    // five times.
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FStyle = font->FStyle;
    Changed();
}

bool TFont::operator==(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor && FCharset == other.FCharset &&
           FStyle == other.FStyle;
}

void TFont::Changed() {
    // A font without a listener has an empty OnChange, and calling an empty std::function throws.
    if (OnChange)
        OnChange();
}
