#pragma once
// Colours of the control model on Qt widgets. A plain colour ($00BBGGRR) becomes its RGB value;
// a system colour becomes the colour of the palette role that plays its part (clWindow the
// base of edit fields, clBtnFace the face of buttons, clWindowText the text of windows);
// clNone, clDefault and system colours Qt has no role for become an invalid QColor, which
// leaves a widget's own palette as it is.
#include "platform/vcl/Color.h"

#include <QColor>
#include <QPalette>

QColor ToQColor(TColor color, const QPalette& palette);
