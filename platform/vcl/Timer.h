#pragma once
// A non-visual component that fires OnTimer every Interval milliseconds while Enabled; the
// host never runs it.
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"

class TTimer : public TComponent {
    BRELT_CLASS(TTimer)

    explicit TTimer(TComponent* owner) : TComponent(owner) {}

    bool Enabled() const { return FEnabled; }
    unsigned Interval() const { return FInterval; }

private:
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TEventTable FEvents;
};
