#include "platform/vcl/qt/QtControlPeer.h"

#include "platform/vcl/qt/QtColor.h"
#include "platform/vcl/qt/QtFont.h"
#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QApplication>

TQtControlPeer::TQtControlPeer(TControl& control, QWidget* widget, TQtWinControlPeer* parent)
    : FControl(control), FWidget(widget), FParent(parent), FContext(std::make_unique<QObject>()) {
    // The widget answers to the control's name, so that accessibility tools and tests find it.
    if (FWidget != nullptr)
        FWidget->setObjectName(QString::fromStdString(control.Name()));
    if (FParent != nullptr) {
        FForm = FParent->FormPeer();
        FForm->Register(this);
    }
}

TQtControlPeer::~TQtControlPeer() {
    FContext.reset();
    TQtFormPeer* form = FForm; // null for a form peer, which has let go of itself already
    if (form != nullptr)
        form->Forget(this);
    if (FWidget == nullptr)
        return;
    // Qt moves the focus away from a widget that is hidden; the model is told nothing of it,
    // since it may be half destroyed.
    TQtFormPeer::TQuiet quiet(form);
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && (focused == FWidget || FWidget->isAncestorOf(focused)))
        focused->clearFocus();
    FWidget->hide();
    FWidget->deleteLater();
}

void TQtControlPeer::SetBounds(int left, int top, int width, int height) { FWidget->setGeometry(left, top, width, height); }

void TQtControlPeer::SetEnabled(bool enabled) {
    {
        TQtFormPeer::TQuiet quiet(FForm);
        FWidget->setEnabled(enabled);
    }
    if (FForm != nullptr)
        FForm->ValidateFocus();
}

void TQtControlPeer::SetVisible(bool visible) {
    {
        TQtFormPeer::TQuiet quiet(FForm);
        FWidget->setVisible(visible);
    }
    if (FForm != nullptr)
        FForm->ValidateFocus();
}

void TQtControlPeer::SetColor(TColor color) {
    FColor = color;
    ApplyColors();
}

void TQtControlPeer::SetFont(const TFont& font) {
    FWidget->setFont(ToQFont(font));
    FFontColor = font.Color();
    ApplyColors();
}

void TQtControlPeer::SetHint(const std::string& hint) { FWidget->setToolTip(QString::fromStdString(hint)); }

void TQtControlPeer::ApplyColors() {
    const QPalette defaults = QApplication::palette(FWidget);
    QPalette palette = FWidget->palette();
    auto paint = [&](const std::vector<QPalette::ColorRole>& roles, TColor color) {
        QColor value = ToQColor(color, defaults);
        for (QPalette::ColorRole role : roles)
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                // A disabled control keeps the toolkit's look, so that it reads as disabled.
                palette.setColor(group, role, value.isValid() ? value : defaults.color(group, role));
            }
    };
    paint(ColorRoles(), FColor);
    paint(FontColorRoles(), FFontColor);
    FWidget->setPalette(palette);
}
