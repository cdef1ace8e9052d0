#pragma once
// Fonts of the control model on Qt widgets. The forms are designed in Tahoma, whose widths
// their label sizes assume, so the backend registers a Tahoma-metric font at start-up
// (Debian's fonts-wine installs one). A family Qt does not know is replaced by the
// application's font, which then measures differently; a negative Height is the pixel size
// of the em, as descriptions write it, and a positive one is taken as the same size.
#include "platform/vcl/Font.h"

#include <QFont>

// Registers the design fonts found on this machine, once per process; true when Tahoma is
// available afterwards.
bool RegisterDesignFonts();

QFont ToQFont(const TFont& font);
