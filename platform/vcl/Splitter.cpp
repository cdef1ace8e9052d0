/*
 * Describes the splitter to the class system and sets up a new one. The inherited Align and Cursor
 * get defaults of the splitter's own, which the constructor has to match.
 */
#include "platform/vcl/Splitter.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

BRELT_ENUM_TYPEINFO(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")

BRELT_DEFINE_CLASS(TSplitter, TGraphicControl,
                   builder.Creatable()
                       .Redeclare("Align")
                       .Default(alLeft)
                       .Redeclare("Cursor")
                       .Default(crHSplit)
                       .DataProperty("AutoSnap", &TSplitter::FAutoSnap)
                       .Default(true)
                       .DataProperty("Beveled", &TSplitter::FBeveled)
                       .Default(false)
                       .DataProperty("MinSize", &TSplitter::FMinSize, TypeInfoIntegerRange(1, INT_MAX))
                       .Default(30)
                       .DataProperty("ResizeStyle", &TSplitter::FResizeStyle)
                       .Default(rsPattern)
                       .Event("OnMoved", &TSplitter::FEvents)
                       .Event("OnPaint", &TSplitter::FEvents)
                       .FullyModelled())

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    // Align and Cursor belong to the base class, so they cannot have field initialisers here; both
    // calls repeat the redeclared defaults above.
    SetAlign(alLeft);
    SetCursor(crHSplit);
    // The bar starts upright, 3 wide and 100 high, as suits its left alignment.
    SetBounds(0, 0, 3, 100);
}
