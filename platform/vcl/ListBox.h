/*
 * Keeps the state of a list box: its lines, the chosen index and the published settings. The lines
 * live in one persistent object, handed out either as plain strings or as the object itself.
 */
#pragma once
// A list of entries (Items) of which a person picks one or several.
#include "platform/classes/StringsPersistent.h"
#include "platform/vcl/WinControl.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
BRELT_DECLARE_TYPEINFO(TListBoxStyle);

class TListBox : public TWinControl {
    BRELT_CLASS(TListBox)

    explicit TListBox(TComponent* owner);

    TStrings& Items() const { return FItems.Lines(); }
    TStringsPersistent* ItemsObject() const { return &FItems; }
    int ItemIndex() const { return FItemIndex; }
    // Stored as given, with no comparison against the number of lines; -1 is the starting value.
    void SetItemIndex(int index) { FItemIndex = index; }

private:
    // Mutable because the const accessors above hand out a list that callers may change.
    mutable TStringsPersistent FItems;
    int FItemIndex = -1, FColumns = 0, FItemHeight = 16, FScrollWidth = 0, FTabWidth = 0;
    TListBoxStyle FStyle = lbStandard;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAutoComplete = true, FExtendedSelect = true, FIntegralHeight = false, FMultiSelect = false, FSorted = false;
};
