/*
 * Registers a creatable scroll box with a single border as its default style, and starts each new
 * one at 185 by 41.
 */
#include "platform/vcl/ScrollBox.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TScrollBox, TScrollingWinControl,
                   builder.Creatable()
                       .DataProperty("BorderStyle", &TScrollBox::FBorderStyle, TypeInfoBorderStyle())
                       .Default(bsSingle)
                       .FullyModelled())

TScrollBox::TScrollBox(TComponent* owner) : TScrollingWinControl(owner) { SetBounds(0, 0, 185, 41); }
