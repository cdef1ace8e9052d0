#pragma once
// A push button in memory: records its caption (the text), Default and Cancel, and passes a
// person's click to the button.
#include "platform/vcl/Button.h"
#include "platform/vcl/ButtonPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

class TMemoryButtonPeer : public TMemoryWinControlPeer, public TButtonPeer {
public:
    TMemoryButtonPeer(TButton& button, TMemoryWinControlPeer& parent) : TMemoryWinControlPeer(button, &parent) {}

    TButton& Button() const { return static_cast<TButton&>(Control()); }
    bool Default() const { return FDefault; }
    bool Cancel() const { return FCancel; }

    void UserClick() { Button().Click(); }

    void SetDefault(bool isDefault) override { FDefault = isDefault; }
    void SetCancel(bool cancel) override { FCancel = cancel; }

private:
    bool FDefault = false;
    bool FCancel = false;
};
