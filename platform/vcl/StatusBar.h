/*
 * Holds the state of the bar and its panels, mostly as plain fields read through getters. The bar
 * contains its collection, which is told on construction that its items are of the panel class.
 */
#pragma once
// A status bar: a row of panels (Panels, a collection) at its parent's bottom, or one text
// (SimplePanel). It draws in the system's font unless UseSystemFont is false.
#include "platform/classes/Collection.h"
#include "platform/vcl/WinControl.h"

#include <string>

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };
BRELT_DECLARE_TYPEINFO(TStatusPanelBevel);
BRELT_DECLARE_TYPEINFO(TStatusPanelStyle);

class TStatusPanel : public TCollectionItem {
    BRELT_CLASS(TStatusPanel)

    TStatusPanel() = default;

    const std::string& Text() const { return FText; }
    int Width() const { return FWidth; }
    TAlignment Alignment() const { return FAlignment; }
    // A mode taken from the parent is not the panel's own, so it is stored only when
    // ParentBiDiMode is false.
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }

private:
    std::string FText;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    TStatusPanelBevel FBevel = pbLowered;
    TStatusPanelStyle FStyle = psText;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
};

class TStatusPanels : public TCollection {
    BRELT_CLASS(TStatusPanels)

    TStatusPanels() : TCollection(TStatusPanel::StaticClass()) {}
};

class TStatusBar : public TWinControl {
    BRELT_CLASS(TStatusBar)

    explicit TStatusBar(TComponent* owner);

    TStatusPanels* Panels() const { return &FPanels; }
    bool SimplePanel() const { return FSimplePanel; }
    const std::string& SimpleText() const { return FSimpleText; }
    bool UseSystemFont() const { return FUseSystemFont; }
    // Both flags must be false: in a new bar ParentFont is false but UseSystemFont is true, so the
    // font is not stored.
    bool IsStatusFontStored() const { return !FUseSystemFont && !ParentFont(); }

private:
    // Mutable so that the const getter can hand out a pointer for changing the panels; that
    // pointer lasts only as long as the bar.
    mutable TStatusPanels FPanels;
    std::string FSimpleText;
    bool FAutoHint = false, FSimplePanel = false, FSizeGrip = true, FUseSystemFont = true;
};
