/*
 * Joins a QPushButton to its TButton: captions and the default mark go to the widget, and clicks
 * go through the widget set's Deliver to TButton::Click.
 */
#include "platform/vcl/qt/QtButtonPeer.h"

#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtWidgetSet.h"

TQtButtonPeer::TQtButtonPeer(TButton& button, TQtWinControlPeer& parent)
    : TQtWinControlPeer(button, new QPushButton(parent.Widget()), &parent) {
    PushButton()->setAutoDefault(false);
    PushButton()->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(PushButton(), &QPushButton::clicked, Context(), [this] { UserClick(); });
}

void TQtButtonPeer::UserClick() {
    // The lambda captures the button and not this peer, so it does not depend on the peer staying
    // alive.
    TButton& button = Button();
    FormPeer()->WidgetSet().Deliver([&button] { button.Click(); }); // the handler may free this peer
}

void TQtButtonPeer::SetText(const std::string& text) { PushButton()->setText(QString::fromStdString(text)); }

void TQtButtonPeer::SetDefault(bool isDefault) {
    FDefault = isDefault;
    PushButton()->setDefault(isDefault);
}
