/*
 * Converts colours to text and back. One table of names and values, built on first use, serves
 * both directions: ColorToIdent and IdentToColor look only there, while ColorToString and
 * StringToColor fall back to a number when the table has no match. What ColorToString writes, a
 * name or a dollar sign with eight hex digits, StringToColor reads back to the same 32 bits. The
 * table is not changed once built, so no call here depends on an earlier one.
 */
#include "platform/vcl/Color.h"

#include "platform/rtl/Exception.h"

#include <cstdio>
#include <cstdlib>

// Hands out the address of one static object, so callers share the same description and must not
// free it. TControl registers its Color property with it, which is how a colour property gets
// these names.
const TTypeInfo* TypeInfoColor() {
    // The lambda runs once, on the first call, and C++ makes other threads wait until it has
    // finished. A static inside the function, unlike one at namespace scope, is also ready when
    // the static initializer of another source file asks for it.
    static const TTypeInfo info = [] {
        TTypeInfo t;
        // The numbers in the table below hold blue in the high byte, then green, then red, the
        // reverse of web notation: clWebRed is 0x0000FF, and clWebOrange, FFA500 on the web, is
        // 0x00A5FF. Swap the bytes in the same way when adding an entry.
        t.Name = "TColor";
        t.Kind = TTypeKind::tkInteger;
        // The range is that of a signed 32-bit integer, so a colour with its top bit set counts as
        // negative: the bits $80000000 are INT32_MIN.
        t.MinValue = INT32_MIN;
        t.MaxValue = INT32_MAX;
        // The first name of a value is the one written back: the standard names come first.
        t.IntIdents = {
            {"clBlack", clBlack},
            {"clMaroon", clMaroon},
            {"clGreen", clGreen},
            {"clOlive", clOlive},
            {"clNavy", clNavy},
            {"clPurple", clPurple},
            {"clTeal", clTeal},
            {"clGray", clGray},
            {"clSilver", clSilver},
            {"clRed", clRed},
            {"clLime", clLime},
            {"clYellow", clYellow},
            {"clBlue", clBlue},
            {"clFuchsia", clFuchsia},
            {"clAqua", clAqua},
            {"clWhite", clWhite},
            {"clMoneyGreen", clMoneyGreen},
            {"clSkyBlue", clSkyBlue},
            {"clCream", clCream},
            {"clMedGray", clMedGray},
            {"clNone", clNone},
            {"clDefault", clDefault},
            {"clScrollBar", clScrollBar},
            {"clBackground", clBackground},
            {"clActiveCaption", clActiveCaption},
            {"clInactiveCaption", clInactiveCaption},
            {"clMenu", clMenu},
            {"clWindow", clWindow},
            {"clWindowFrame", clWindowFrame},
            {"clMenuText", clMenuText},
            {"clWindowText", clWindowText},
            {"clCaptionText", clCaptionText},
            {"clActiveBorder", clActiveBorder},
            {"clInactiveBorder", clInactiveBorder},
            {"clAppWorkSpace", clAppWorkSpace},
            {"clHighlight", clHighlight},
            {"clHighlightText", clHighlightText},
            {"clBtnFace", clBtnFace},
            {"clBtnShadow", clBtnShadow},
            {"clGrayText", clGrayText},
            {"clBtnText", clBtnText},
            {"clInactiveCaptionText", clInactiveCaptionText},
            {"clBtnHighlight", clBtnHighlight},
            {"cl3DDkShadow", cl3DDkShadow},
            {"cl3DLight", cl3DLight},
            {"clInfoText", clInfoText},
            {"clInfoBk", clInfoBk},
            {"clHotLight", clHotLight},
            {"clGradientActiveCaption", clGradientActiveCaption},
            {"clGradientInactiveCaption", clGradientInactiveCaption},
            {"clMenuHighlight", clMenuHighlight},
            {"clMenuBar", clMenuBar},
            {"clForm", clForm},
            {"clLtGray", clSilver},
            {"clDkGray", clGray},
            {"clWebAliceBlue", 0xFFF8F0},
            {"clWebAntiqueWhite", 0xD7EBFA},
            {"clWebAqua", 0xFFFF00},
            {"clWebAquamarine", 0xD4FF7F},
            {"clWebAzure", 0xFFFFF0},
            {"clWebBeige", 0xDCF5F5},
            {"clWebBisque", 0xC4E4FF},
            {"clWebBlack", 0x000000},
            {"clWebBlanchedAlmond", 0xCDEBFF},
            {"clWebBlue", 0xFF0000},
            {"clWebBlueViolet", 0xE22B8A},
            {"clWebBrown", 0x2A2AA5},
            {"clWebBurlyWood", 0x87B8DE},
            {"clWebCadetBlue", 0xA09E5F},
            {"clWebChartreuse", 0x00FF7F},
            {"clWebChocolate", 0x1E69D2},
            {"clWebCoral", 0x507FFF},
            {"clWebCornflowerBlue", 0xED9564},
            {"clWebCornsilk", 0xDCF8FF},
            {"clWebCrimson", 0x3C14DC},
            {"clWebCyan", 0xFFFF00},
            {"clWebDarkBlue", 0x8B0000},
            {"clWebDarkCyan", 0x8B8B00},
            {"clWebDarkGoldenRod", 0x0B86B8},
            {"clWebDarkGray", 0xA9A9A9},
            {"clWebDarkGreen", 0x006400},
            {"clWebDarkKhaki", 0x6BB7BD},
            {"clWebDarkMagenta", 0x8B008B},
            {"clWebDarkOliveGreen", 0x2F6B55},
            {"clWebDarkOrange", 0x008CFF},
            {"clWebDarkOrchid", 0xCC3299},
            {"clWebDarkRed", 0x00008B},
            {"clWebDarkSalmon", 0x7A96E9},
            {"clWebDarkSeaGreen", 0x8FBC8F},
            {"clWebDarkSlateBlue", 0x8B3D48},
            {"clWebDarkSlateGray", 0x4F4F2F},
            {"clWebDarkTurquoise", 0xD1CE00},
            {"clWebDarkViolet", 0xD30094},
            {"clWebDeepPink", 0x9314FF},
            {"clWebDeepSkyBlue", 0xFFBF00},
            {"clWebDimGray", 0x696969},
            {"clWebDodgerBlue", 0xFF901E},
            {"clWebFireBrick", 0x2222B2},
            {"clWebFloralWhite", 0xF0FAFF},
            {"clWebForestGreen", 0x228B22},
            {"clWebFuchsia", 0xFF00FF},
            {"clWebGainsboro", 0xDCDCDC},
            {"clWebGhostWhite", 0xFFF8F8},
            {"clWebGold", 0x00D7FF},
            {"clWebGoldenRod", 0x20A5DA},
            {"clWebGray", 0x808080},
            {"clWebGreen", 0x008000},
            {"clWebGreenYellow", 0x2FFFAD},
            {"clWebHoneyDew", 0xF0FFF0},
            {"clWebHotPink", 0xB469FF},
            {"clWebIndianRed", 0x5C5CCD},
            {"clWebIndigo", 0x82004B},
            {"clWebIvory", 0xF0FFFF},
            {"clWebKhaki", 0x8CE6F0},
            {"clWebLavender", 0xFAE6E6},
            {"clWebLavenderBlush", 0xF5F0FF},
            {"clWebLawnGreen", 0x00FC7C},
            {"clWebLemonChiffon", 0xCDFAFF},
            {"clWebLightBlue", 0xE6D8AD},
            {"clWebLightCoral", 0x8080F0},
            {"clWebLightCyan", 0xFFFFE0},
            {"clWebLightGoldenRodYellow", 0xD2FAFA},
            {"clWebLightGray", 0xD3D3D3},
            {"clWebLightGrey", 0xD3D3D3},
            {"clWebLightGreen", 0x90EE90},
            {"clWebLightPink", 0xC1B6FF},
            {"clWebLightSalmon", 0x7AA0FF},
            {"clWebLightSeaGreen", 0xAAB220},
            {"clWebLightSkyBlue", 0xFACE87},
            {"clWebLightSlateGray", 0x998877},
            {"clWebLightSteelBlue", 0xDEC4B0},
            {"clWebLightYellow", 0xE0FFFF},
            {"clWebLime", 0x00FF00},
            {"clWebLimeGreen", 0x32CD32},
            {"clWebLinen", 0xE6F0FA},
            {"clWebMagenta", 0xFF00FF},
            {"clWebMaroon", 0x000080},
            {"clWebMediumAquamarine", 0xAACD66},
            {"clWebMediumBlue", 0xCD0000},
            {"clWebMediumOrchid", 0xD355BA},
            {"clWebMediumPurple", 0xDB7093},
            {"clWebMediumSeaGreen", 0x71B33C},
            {"clWebMediumSlateBlue", 0xEE687B},
            {"clWebMediumSpringGreen", 0x9AFA00},
            {"clWebMediumTurquoise", 0xCCD148},
            {"clWebMediumVioletRed", 0x8515C7},
            {"clWebMidnightBlue", 0x701919},
            {"clWebMintCream", 0xFAFFF5},
            {"clWebMistyRose", 0xE1E4FF},
            {"clWebMoccasin", 0xB5E4FF},
            {"clWebNavajoWhite", 0xADDEFF},
            {"clWebNavy", 0x800000},
            {"clWebOldLace", 0xE6F5FD},
            {"clWebOlive", 0x008080},
            {"clWebOliveDrab", 0x238E6B},
            {"clWebOrange", 0x00A5FF},
            {"clWebOrangeRed", 0x0045FF},
            {"clWebOrchid", 0xD670DA},
            {"clWebPaleGoldenRod", 0xAAE8EE},
            {"clWebPaleGreen", 0x98FB98},
            {"clWebPaleTurquoise", 0xEEEEAF},
            {"clWebPaleVioletRed", 0x9370DB},
            {"clWebPapayaWhip", 0xD5EFFF},
            {"clWebPeachPuff", 0xB9DAFF},
            {"clWebPeru", 0x3F85CD},
            {"clWebPink", 0xCBC0FF},
            {"clWebPlum", 0xDDA0DD},
            {"clWebPowderBlue", 0xE6E0B0},
            {"clWebPurple", 0x800080},
            {"clWebRed", 0x0000FF},
            {"clWebRosyBrown", 0x8F8FBC},
            {"clWebRoyalBlue", 0xE16941},
            {"clWebSaddleBrown", 0x13458B},
            {"clWebSalmon", 0x7280FA},
            {"clWebSandyBrown", 0x60A4F4},
            {"clWebSeaGreen", 0x578B2E},
            {"clWebSeaShell", 0xEEF5FF},
            {"clWebSienna", 0x2D52A0},
            {"clWebSilver", 0xC0C0C0},
            {"clWebSkyBlue", 0xEBCE87},
            {"clWebSlateBlue", 0xCD5A6A},
            {"clWebSlateGray", 0x908070},
            {"clWebSnow", 0xFAFAFF},
            {"clWebSpringGreen", 0x7FFF00},
            {"clWebSteelBlue", 0xB48246},
            {"clWebTan", 0x8CB4D2},
            {"clWebTeal", 0x808000},
            {"clWebThistle", 0xD8BFD8},
            {"clWebTomato", 0x4763FF},
            {"clWebTurquoise", 0xD0E040},
            {"clWebViolet", 0xEE82EE},
            {"clWebWheat", 0xB3DEF5},
            {"clWebWhite", 0xFFFFFF},
            {"clWebWhiteSmoke", 0xF5F5F5},
            {"clWebYellow", 0x00FFFF},
            {"clWebYellowGreen", 0x32CD9A},
        };
        // Some names share a value: clLtGray repeats clSilver, and clWebCyan repeats clWebAqua.
        // Each of them can be read, but only the first in the table is written, so moving entries
        // changes the text that colours are saved as.
        return t;
    }();
    return &info;
}

// A false result means that no name has this value; ColorToString then writes hex digits instead.
bool ColorToIdent(TColor color, std::string& ident) { return TypeInfoColor()->IntToIdent(color, ident); }

// Leaves color as it was when the name is unknown, so the caller's earlier value survives a false
// result.
bool IdentToColor(const std::string& ident, TColor& color) {
    // The lookup fills a 64-bit integer, so the result goes through a local and is narrowed to a
    // colour only after success.
    std::int64_t value = 0;
    if (!TypeInfoColor()->IdentToInt(ident, value))
        return false;
    color = static_cast<TColor>(value);
    return true;
}

std::string ColorToString(TColor color) {
    std::string ident;
    if (ColorToIdent(color, ident))
        return ident;
    // The hex form takes ten bytes: the dollar sign, eight digits and the terminating zero.
    char buf[16];
    // Leading zeros keep the width fixed: 0x123456, having no name, becomes $00123456. The cast to
    // unsigned gives %X the type it expects and writes a negative colour as its bit pattern, so -2
    // becomes $FFFFFFFE.
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// Tries the text as a name first, then as a number: hex after a dollar sign, decimal otherwise.
// Text that is neither raises EConvertError, so a caller never gets a made-up colour.
TColor StringToColor(const std::string& text) {
    TColor color = 0;
    if (IdentToColor(text, color))
        return color;
    // Empty text that matched no name has nothing to parse and goes straight to the exception.
    if (!text.empty()) {
        const bool hex = text[0] == '$';
        // Steps over the dollar sign, which strtoll does not understand. The pointer stays valid
        // because text is not changed while it is in use.
        const char* begin = text.c_str() + (hex ? 1 : 0);
        char* end = nullptr;
        // strtoll reports no error by itself: it leaves end at the first character it could not
        // use, and clamps a number too large for long long to the limit, which the range test
        // below then rejects.
        long long value = std::strtoll(begin, &end, hex ? 16 : 10);
        // Something must follow the optional dollar sign, all of it must have been used, and the
        // value must fit 32 bits, signed or unsigned. So a lone $ fails, 12px stops at the p and
        // fails, and $100000000 is one too large. Both -1 and 4294967295 pass, and the cast
        // through uint32_t gives them the same bits, $FFFFFFFF.
        if (*begin != '\0' && *end == '\0' && value >= INT32_MIN && value <= UINT32_MAX)
            return static_cast<TColor>(static_cast<std::uint32_t>(value));
    }
    throw EConvertError("'" + text + "' is not a valid colour");
}
