#pragma once
// The font of a control. A control owns its TFont and listens to OnChange, so that a change
// made through the font (Button1->Font()->SetColor(clRed), or the loader's Font.Color) reaches
// the control's peer and the children that take their parent's font. Height is in pixels and
// negative, as descriptions write it; Size is in points at 96 pixels per inch.
#include "platform/classes/Persistent.h"
#include "platform/classes/Set.h"
#include "platform/vcl/Color.h"

#include <cstdint>
#include <functional>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType, fqClearTypeNatural };
BRELT_DECLARE_TYPEINFO(TFontStyle);
BRELT_DECLARE_TYPEINFO(TFontStyles);
BRELT_DECLARE_TYPEINFO(TFontPitch);
BRELT_DECLARE_TYPEINFO(TFontQuality);

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset MAC_CHARSET = 77;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;
inline constexpr TFontCharset HANGEUL_CHARSET = 129;
inline constexpr TFontCharset JOHAB_CHARSET = 130;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset GREEK_CHARSET = 161;
inline constexpr TFontCharset TURKISH_CHARSET = 162;
inline constexpr TFontCharset VIETNAMESE_CHARSET = 163;
inline constexpr TFontCharset HEBREW_CHARSET = 177;
inline constexpr TFontCharset ARABIC_CHARSET = 178;
inline constexpr TFontCharset BALTIC_CHARSET = 186;
inline constexpr TFontCharset RUSSIAN_CHARSET = 204;
inline constexpr TFontCharset THAI_CHARSET = 222;
inline constexpr TFontCharset EASTEUROPE_CHARSET = 238;
inline constexpr TFontCharset OEM_CHARSET = 255;
// The integer type TFontCharset with the identifiers above.
const TTypeInfo* TypeInfoFontCharset();

class TFont : public TPersistent {
    BRELT_CLASS(TFont)

    TFont() = default;

    std::string Name() const { return FName; }
    void SetName(std::string name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    // Copies another font's name, height, colour, charset and style; one OnChange.
    void Assign(const TPersistent& source) override;
    bool operator==(const TFont& other) const;

    // Called after every change that altered a value.
    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "Tahoma";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TFontStyles FStyle;
    // What the host neither draws nor compares, held as the module has it.
    TFontPitch FPitch = fpDefault;
    TFontQuality FQuality = fqDefault;
    int FOrientation = 0;
};
