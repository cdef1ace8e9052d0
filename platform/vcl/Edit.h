#pragma once
// An edit box (TEdit) and what it shares with a memo (TCustomEdit): its text, whether a person
// may change it, how it shows it (case, password character, selection), its border and bevels.
// Model only: the host draws it and saves it; it takes no typing.
#include "platform/classes/EventTable.h"
#include "platform/vcl/WinControl.h"

#include <string>

class TCustomEdit : public TWinControl {
    BRELT_CLASS(TCustomEdit)

    explicit TCustomEdit(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    bool ReadOnly() const { return FReadOnly; }
    const std::string& TextHint() const { return FTextHint; }

protected:
    TAlignment FAlignment = taLeftJustify;
    TBorderStyle FBorderStyle = bsSingle;
    TEditCharCase FCharCase = ecNormal;
    bool FAutoSelect = true, FAutoSize = true, FHideSelection = true, FOEMConvert = false, FReadOnly = false,
         FNumbersOnly = false;
    int FMaxLength = 0;
    std::string FTextHint;
};

class TEdit : public TCustomEdit {
    BRELT_CLASS(TEdit)

    explicit TEdit(TComponent* owner);

    // The character shown for each one typed (a password's), or none.
    const std::string& PasswordChar() const { return FPasswordChar; }

private:
    std::string FPasswordChar;
};
