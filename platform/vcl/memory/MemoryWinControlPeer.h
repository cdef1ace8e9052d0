#pragma once
// A memory peer that can hold the focus and children. It records the tab order the model
// pushed (TabOrder of each child, TabStop), as a toolkit keeps its own; which control Tab
// moves to is the model's rule (TWinControl::FindNextControl), which the form peer asks.
#include "platform/vcl/WinControl.h"
#include "platform/vcl/memory/MemoryControlPeer.h"

#include <vector>

class TMemoryWinControlPeer : public TMemoryControlPeer, public virtual TWinControlPeer {
public:
    TMemoryWinControlPeer(TWinControl& control, TMemoryWinControlPeer* parent);
    ~TMemoryWinControlPeer() override;

    TWinControl& WinControl() const { return static_cast<TWinControl&>(Control()); }
    bool TabStop() const { return FTabStop; }
    int TabOrder() const { return FTabOrder; }
    const std::vector<TMemoryControlPeer*>& Children() const { return FChildren; }

    // Showing and enabled on screen: a person could put the focus here.
    bool CanFocus() const { return IsShowing() && IsEnabledOnScreen(); }

    void SetTabStop(bool tabStop) override;
    void SetTabOrder(int tabOrder) override;

private:
    friend class TMemoryControlPeer;
    std::vector<TMemoryControlPeer*> FChildren;
    bool FTabStop = true;
    int FTabOrder = -1;
};
