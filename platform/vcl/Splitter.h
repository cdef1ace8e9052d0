#pragma once
// A bar between two aligned controls that a person drags to share the room between them;
// aligned to the left unless the module says otherwise.
#include "platform/vcl/GraphicControl.h"

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
BRELT_DECLARE_TYPEINFO(TResizeStyle);

class TSplitter : public TGraphicControl {
    BRELT_CLASS(TSplitter)

    explicit TSplitter(TComponent* owner);

    int MinSize() const { return FMinSize; }

private:
    bool FAutoSnap = true, FBeveled = false;
    int FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
};
