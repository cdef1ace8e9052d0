#pragma once
// A text of several lines (Lines), wrapped at the control's width or scrolled.
#include "platform/classes/StringsPersistent.h"
#include "platform/vcl/Edit.h"

class TMemo : public TCustomEdit {
    BRELT_CLASS(TMemo)

    explicit TMemo(TComponent* owner);

    TStrings& Lines() const { return FLines.Lines(); }
    TStringsPersistent* LinesObject() const { return &FLines; }
    bool WordWrap() const { return FWordWrap; }
    TScrollStyle ScrollBars() const { return FScrollBars; }

private:
    mutable TStringsPersistent FLines;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true, FWantTabs = false, FWordWrap = true;
};
