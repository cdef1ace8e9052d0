#include "platform/vcl/Color.h"

#include "platform/rtl/Exception.h"

#include <cstdio>
#include <cstdlib>

const TTypeInfo* TypeInfoColor() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TColor";
        t.Kind = TTypeKind::tkInteger;
        t.IntIdents = {
            {"clBlack", clBlack},
            {"clMaroon", clMaroon},
            {"clGreen", clGreen},
            {"clRed", clRed},
            {"clWhite", clWhite},
            {"clBlue", clBlue},
            {"clYellow", clYellow},
            {"clGray", clGray},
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
        };
        return t;
    }();
    return &info;
}

bool ColorToIdent(TColor color, std::string& ident) { return TypeInfoColor()->IntToIdent(color, ident); }

bool IdentToColor(const std::string& ident, TColor& color) {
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
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

TColor StringToColor(const std::string& text) {
    TColor color = 0;
    if (IdentToColor(text, color))
        return color;
    if (!text.empty()) {
        const bool hex = text[0] == '$';
        const char* begin = text.c_str() + (hex ? 1 : 0);
        char* end = nullptr;
        long long value = std::strtoll(begin, &end, hex ? 16 : 10);
        if (*begin != '\0' && *end == '\0' && value >= INT32_MIN && value <= UINT32_MAX)
            return static_cast<TColor>(static_cast<std::uint32_t>(value));
    }
    throw EConvertError("'" + text + "' is not a valid colour");
}
