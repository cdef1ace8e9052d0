#pragma once
// The least and greatest size a control may take (0: no bound), which the design surface
// keeps when it lays out or resizes the control.
#include "platform/classes/Persistent.h"

class TSizeConstraints : public TPersistent {
    BRELT_CLASS(TSizeConstraints)

    TSizeConstraints() = default;

    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int value) { FMaxHeight = value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int value) { FMaxWidth = value; }
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int value) { FMinHeight = value; }
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int value) { FMinWidth = value; }

    // A width or height kept within the bounds.
    int ConstrainWidth(int width) const;
    int ConstrainHeight(int height) const;

    void Assign(const TPersistent& source) override;

private:
    int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};
