/*
 * Publishes TFrame's properties and starts a frame at 320 by 240 with ParentBackground on,
 * matching its redeclared default.
 */
#include "platform/vcl/Frame.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(
    TFrame, TScrollingWinControl,
    builder.Creatable().Redeclare("Color").NoDefault().Redeclare("ParentBackground").Default(true).FullyModelled())

TFrame::TFrame(TComponent* owner) : TScrollingWinControl(owner) {
    SetParentBackground(true);
    SetBounds(0, 0, 320, 240);
}
