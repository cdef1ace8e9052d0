/*
 * Defines TGraphicControl without Creatable or properties of its own, leaving builder unused.
 */
#include "platform/vcl/GraphicControl.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TGraphicControl, TControl, (void)builder)
