/*
 * Gives the published enumerations, sets and cursor numbers the names under which they are read
 * and written, and derives a control's default anchors from its alignment. Most types get their
 * description from a macro keyed on the C++ type. TBorderStyle, TLeftRight and TCursor are aliases
 * of other types, so functions build theirs by hand.
 */
#include "platform/vcl/ControlTypes.h"

// The names carry no numbers, so they must stand in the order of the enumerators in the header:
// taVerticalCenter is third here and has the value 2. A new enumerator needs its name at the same
// place.
BRELT_ENUM_TYPEINFO(TVerticalAlignment, "taAlignTop", "taAlignBottom", "taVerticalCenter")
BRELT_ENUM_TYPEINFO(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
BRELT_ENUM_TYPEINFO(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
BRELT_ENUM_TYPEINFO(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
BRELT_ENUM_TYPEINFO(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
BRELT_SET_TYPEINFO(TAnchors, TAnchorKind)
BRELT_ENUM_TYPEINFO(TDragMode, "dmManual", "dmAutomatic")
BRELT_ENUM_TYPEINFO(TDragKind, "dkDrag", "dkDock")
BRELT_ENUM_TYPEINFO(TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly")
BRELT_ENUM_TYPEINFO(THelpType, "htKeyword", "htContext")
BRELT_ENUM_TYPEINFO(TStyleElement, "seFont", "seClient", "seBorder")
BRELT_SET_TYPEINFO(TStyleElements, TStyleElement)
BRELT_ENUM_TYPEINFO(TImeMode, "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha", "imHira",
                    "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel")
BRELT_ENUM_TYPEINFO(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace")
BRELT_ENUM_TYPEINFO(TBevelKind, "bkNone", "bkTile", "bkSoft", "bkFlat")
BRELT_ENUM_TYPEINFO(TBevelEdge, "beLeft", "beTop", "beRight", "beBottom")
BRELT_SET_TYPEINFO(TBevelEdges, TBevelEdge)
BRELT_ENUM_TYPEINFO(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")

const TTypeInfo* TypeInfoBorderStyle() {
    // Built at the first call and kept for the life of the process, so callers may hold the
    // pointer.
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TBorderStyle";
        t.Kind = TTypeKind::tkEnumeration;
        // Positions 0 and 1 match bsNone and bsSingle; the later values of TFormBorderStyle, such
        // as bsDialog, have no name in this type.
        t.EnumNames = {"bsNone", "bsSingle"};
        return t;
    }();
    return &info;
}

const TTypeInfo* TypeInfoLeftRight() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TLeftRight";
        t.Kind = TTypeKind::tkEnumeration;
        t.EnumNames = {"taLeftJustify", "taRightJustify"};
        return t;
    }();
    return &info;
}

// Leaves out the edge opposite the one aligned to: alTop omits akBottom, so the width follows the
// parent while the height stays. IsAnchorsStored compares with this result, so changing a set here
// also changes which controls count as having Anchors of their own.
TAnchors AnchorAlign(TAlign align) {
    switch (align) {
    case alTop:
        return {akLeft, akTop, akRight};
    case alBottom:
        return {akLeft, akRight, akBottom};
    case alLeft:
        return {akLeft, akTop, akBottom};
    case alRight:
        return {akRight, akTop, akBottom};
    case alClient:
        return {akLeft, akTop, akRight, akBottom};
    case alNone:
    // Neither ties the control to an edge, so both take the left and top pair below, the same as
    // the declared default of Anchors.
    case alCustom:
        break;
    }
    return {akLeft, akTop};
}

const TTypeInfo* TypeInfoCursor() {
    static const TTypeInfo info = [] {
        TTypeInfo t;
        t.Name = "TCursor";
        t.Kind = TTypeKind::tkInteger;
        // The full range of the 16-bit TCursor, so numbers without an identifier, such as -5 or a
        // positive one, are still in range.
        t.MinValue = INT16_MIN;
        t.MaxValue = INT16_MAX;
        // Both crSizeAll and crSize stand for -22. crSizeAll comes first, so a search by value
        // from the front finds it before the obsolete name.
        t.IntIdents = {{"crDefault", crDefault},     {"crNone", crNone},           {"crArrow", crArrow},
                       {"crCross", crCross},         {"crIBeam", crIBeam},         {"crSizeNESW", crSizeNESW},
                       {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},   {"crSizeWE", crSizeWE},
                       {"crUpArrow", crUpArrow},     {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
                       {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},       {"crVSplit", crVSplit},
                       {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait},     {"crNo", crNo},
                       {"crAppStart", crAppStart},   {"crHelp", crHelp},           {"crHandPoint", crHandPoint},
                       {"crSizeAll", crSizeAll},     {"crSize", crSizeAll}};
        return t;
    }();
    return &info;
}
