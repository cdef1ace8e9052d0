#include "platform/vcl/Bevel.h"

#include "platform/classes/ClassBuilder.h"

BRELT_ENUM_TYPEINFO(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
                    "bsSpacer")
BRELT_ENUM_TYPEINFO(TBevelStyle, "bsLowered", "bsRaised")

BRELT_DEFINE_CLASS(TBevel, TGraphicControl,
                   builder.Creatable()
                       .DataProperty("Shape", &TBevel::FShape)
                       .Default(bsBox)
                       .DataProperty("Style", &TBevel::FStyle)
                       .Default(bsLowered)
                       .FullyModelled())

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 50, 50); }
