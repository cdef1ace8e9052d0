/*
 * Defines TFrame as a creatable class that adds no properties to TWinControl's.
 */
#include "platform/vcl/Frame.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TFrame, TWinControl, builder.Creatable())

TFrame::TFrame(TComponent* owner) : TWinControl(owner) {}
