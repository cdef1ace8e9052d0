#pragma once
// A group box of radio buttons, one for each of its Items, laid out in Columns; ItemIndex is
// the one checked.
#include "platform/classes/StringsPersistent.h"
#include "platform/vcl/GroupBox.h"

class TRadioGroup : public TGroupBox {
    BRELT_CLASS(TRadioGroup)

    explicit TRadioGroup(TComponent* owner) : TGroupBox(owner) {}

    TStrings& Items() const { return FItems.Lines(); }
    TStringsPersistent* ItemsObject() const { return &FItems; }
    int ItemIndex() const { return FItemIndex; }
    int Columns() const { return FColumns; }

private:
    mutable TStringsPersistent FItems;
    int FItemIndex = -1, FColumns = 1;
    bool FWordWrap = false;
};
