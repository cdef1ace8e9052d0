/*
 * Turns window-level input into calls on the form peer, and falls back to QWidget's handling of
 * keys and Tab once the peer is detached.
 */
#include "platform/vcl/qt/QtFormWidget.h"

#include "platform/vcl/qt/QtFormPeer.h"

#include <QCloseEvent>
#include <QKeyEvent>

TQtFormWidget::TQtFormWidget() : QWidget(nullptr) {
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

bool TQtFormWidget::focusNextPrevChild(bool next) {
    if (FPeer == nullptr)
        return QWidget::focusNextPrevChild(next);
    FPeer->UserTab(next);
    // True tells Qt that the move was handled, so it does not go on to its own child order.
    return true;
}

void TQtFormWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (FPeer != nullptr)
        FPeer->UserClose();
}

void TQtFormWidget::keyPressEvent(QKeyEvent* event) {
    // Shift and the keypad flag do not count as modifiers here, so Enter on the keypad still
    // reaches UserEnter.
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (FPeer != nullptr && plain) {
        switch (event->key()) {
        case Qt::Key_Escape:
            event->accept();
            FPeer->UserEscape();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            FPeer->UserEnter();
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(event);
}
