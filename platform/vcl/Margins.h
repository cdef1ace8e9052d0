#pragma once
// The space around a control that its parent's alignment keeps (Margins, used when
// AlignWithMargins is set; 3 pixels a side unless the module says otherwise), and the space
// inside a container that its aligned children keep from its edges (Padding, 0 a side).
#include "platform/classes/Persistent.h"

class TMargins : public TPersistent {
    BRELT_CLASS(TMargins)

    TMargins() = default;

    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Right() const { return FRight; }
    void SetRight(int value) { FRight = value; }
    int Bottom() const { return FBottom; }
    void SetBottom(int value) { FBottom = value; }

    void Assign(const TPersistent& source) override;

protected:
    explicit TMargins(int each) : FLeft(each), FTop(each), FRight(each), FBottom(each) {}

private:
    int FLeft = 3, FTop = 3, FRight = 3, FBottom = 3;
};

class TPadding : public TMargins {
    BRELT_CLASS(TPadding)

    TPadding() : TMargins(0) {}
};
