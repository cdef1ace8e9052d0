/*
 * Describes a scroll bar's published properties and those that its scrolling container adds. The
 * bar's properties are bound straight to its fields, and their defaults repeat the field
 * initialisers in the header, so the two have to change together. The container publishes its two
 * bars read-only: they are members of the container, changed in place and never replaced.
 * AutoScroll goes through a getter and setter and declares its default unknown, although the field
 * starts as true.
 */
#include "platform/vcl/ScrollingWinControl.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

// The names are tied to the header's enumerators by position: ssRegular is 0, ssFlat 1 and
// ssHotTrack 2. A style added there needs its name at the same place here.
BRELT_ENUM_TYPEINFO(TScrollBarStyle, "ssRegular", "ssFlat", "ssHotTrack")

BRELT_DEFINE_CLASS(TControlScrollBar, TPersistent,
                   builder.Creatable()
                       .DataProperty("ButtonSize", &TControlScrollBar::FButtonSize)
                       .Default(0)
                       .DataProperty("Color", &TControlScrollBar::FColor, TypeInfoColor())
                       .Default(clBtnHighlight)
                       .DataProperty("Increment", &TControlScrollBar::FIncrement, TypeInfoIntegerRange(1, 32767))
                       .Default(8)
                       .DataProperty("Margin", &TControlScrollBar::FMargin, TypeInfoIntegerRange(0, INT_MAX))
                       .Default(0)
                       .DataProperty("ParentColor", &TControlScrollBar::FParentColor)
                       .Default(true)
                       .DataProperty("Position", &TControlScrollBar::FPosition)
                       .Default(0)
                       .DataProperty("Range", &TControlScrollBar::FRange, TypeInfoIntegerRange(0, INT_MAX))
                       .Default(0)
                       .DataProperty("Smooth", &TControlScrollBar::FSmooth)
                       .Default(false)
                       .DataProperty("Size", &TControlScrollBar::FSize)
                       .Default(0)
                       .DataProperty("Style", &TControlScrollBar::FStyle)
                       .Default(ssRegular)
                       .DataProperty("ThumbSize", &TControlScrollBar::FThumbSize)
                       .Default(0)
                       .DataProperty("Tracking", &TControlScrollBar::FTracking)
                       .Default(false)
                       .DataProperty("Visible", &TControlScrollBar::FVisible)
                       .Default(true)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TScrollingWinControl, TWinControl,
                   builder
                       .Property("AutoScroll", &TScrollingWinControl::AutoScroll, &TScrollingWinControl::SetAutoScroll)
                       .DefaultUnknown()
                       .ReadOnlyProperty("HorzScrollBar", &TScrollingWinControl::HorzScrollBar)
                       .ReadOnlyProperty("VertScrollBar", &TScrollingWinControl::VertScrollBar))
