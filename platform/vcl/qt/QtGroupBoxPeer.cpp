#include "platform/vcl/qt/QtGroupBoxPeer.h"

TQtGroupBoxPeer::TQtGroupBoxPeer(TGroupBox& groupBox, TQtWinControlPeer& parent)
    : TQtWinControlPeer(groupBox, new QGroupBox(parent.Widget()), &parent) {
    GroupBox()->setAutoFillBackground(true);
    GroupBox()->setFocusPolicy(Qt::NoFocus);
}
