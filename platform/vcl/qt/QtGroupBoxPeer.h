#pragma once
// A group box as a QGroupBox: a frame with a title (the caption) around its children, which
// stand at their positions from its top-left corner, as in the model. It takes no focus. It is
// drawn as the environment draws it: the caption on the frame's top line, indented.
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/GroupBoxPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QGroupBox>

class TQtGroupBoxPeer : public TQtWinControlPeer, public TGroupBoxPeer {
public:
    TQtGroupBoxPeer(TGroupBox& groupBox, TQtWinControlPeer& parent);

    QGroupBox* GroupBox() const { return static_cast<QGroupBox*>(Widget()); }

    void SetText(const std::string& text) override { GroupBox()->setTitle(QString::fromStdString(text)); }
};
