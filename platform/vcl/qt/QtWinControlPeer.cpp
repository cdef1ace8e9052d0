/*
 * Passes control, widget and parent on to the base peer unchanged.
 */
#include "platform/vcl/qt/QtWinControlPeer.h"

TQtWinControlPeer::TQtWinControlPeer(TWinControl& control, QWidget* widget, TQtWinControlPeer* parent)
    : TQtControlPeer(control, widget, parent) {}
