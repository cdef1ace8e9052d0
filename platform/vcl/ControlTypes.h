#pragma once
// The types of a control's published values, as the environment's Controls unit names them:
// how a control aligns in its parent (Align, Anchors), its cursor, dragging and docking, its
// reading order, its help, the parts a style draws, its input method, and the bevels of a
// window's edges.
#include "platform/classes/Alignment.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/classes/Set.h"

#include <cstdint>

// A check box's caption lies on one side of its box: TAlignment without taCenter.
using TLeftRight = TAlignment;
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
// How an edit shows what is typed: as typed, in upper or in lower case.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
// The scroll bars an edit, a memo or a grid shows.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
BRELT_DECLARE_TYPEINFO(TVerticalAlignment);
BRELT_DECLARE_TYPEINFO(TEditCharCase);
BRELT_DECLARE_TYPEINFO(TScrollStyle);
// The type TLeftRight, of taLeftJustify and taRightJustify only.
const TTypeInfo* TypeInfoLeftRight();

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
BRELT_DECLARE_TYPEINFO(TAlign);
BRELT_DECLARE_TYPEINFO(TAnchorKind);
BRELT_DECLARE_TYPEINFO(TAnchors);

// The anchors an alignment gives a control: what Anchors is unless the module says otherwise.
TAnchors AnchorAlign(TAlign align);

using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
// The integer type TCursor with the identifiers above (crSize, obsolete, reads as crSizeAll).
const TTypeInfo* TypeInfoCursor();

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum THelpType { htKeyword, htContext };
enum TStyleElement { seFont, seClient, seBorder };
using TStyleElements = TSet<TStyleElement>;
enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBevelEdge { beLeft, beTop, beRight, beBottom };
using TBevelEdges = TSet<TBevelEdge>;
// A form's border; an edit's, a list's or a panel's is one of its first two (TBorderStyle).
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
BRELT_DECLARE_TYPEINFO(TFormBorderStyle);
// The type TBorderStyle, of bsNone and bsSingle only, which properties of that type name.
const TTypeInfo* TypeInfoBorderStyle();
BRELT_DECLARE_TYPEINFO(TDragMode);
BRELT_DECLARE_TYPEINFO(TDragKind);
BRELT_DECLARE_TYPEINFO(TBiDiMode);
BRELT_DECLARE_TYPEINFO(THelpType);
BRELT_DECLARE_TYPEINFO(TStyleElement);
BRELT_DECLARE_TYPEINFO(TStyleElements);
BRELT_DECLARE_TYPEINFO(TImeMode);
BRELT_DECLARE_TYPEINFO(TBevelCut);
BRELT_DECLARE_TYPEINFO(TBevelKind);
BRELT_DECLARE_TYPEINFO(TBevelEdge);
BRELT_DECLARE_TYPEINFO(TBevelEdges);

inline constexpr TStyleElements AllStyleElements{seFont, seClient, seBorder};
inline constexpr TBevelEdges AllBevelEdges{beLeft, beTop, beRight, beBottom};
