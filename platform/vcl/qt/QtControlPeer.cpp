#include "platform/vcl/qt/QtControlPeer.h"

#include "platform/vcl/qt/QtColor.h"
#include "platform/vcl/qt/QtFont.h"
#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QApplication>

#include <algorithm>
#include <cmath>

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

void TQtControlPeer::SetBounds(int left, int top, int width, int height) {
    FWidget->setGeometry(left, top, width, height);
}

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

namespace {

// The relative luminance and the contrast ratio of two colours, as the accessibility
// guidelines measure how well one reads on the other.
double Luminance(const QColor& color) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TQtControlPeer::ApplyColors() {
    const QPalette defaults = QApplication::palette(FWidget);
    QPalette palette = FWidget->palette();
    // A disabled control keeps the toolkit's look, unless the model gave it a colour of its
    // own (validation paints a disabled box red too): then that colour shows, with a text that
    // still reads on it.
    bool disabledPainted = false;
    auto paint = [&](const std::vector<QPalette::ColorRole>& roles, TColor color) {
        const QColor value = ToQColor(color, defaults);
        for (QPalette::ColorRole role : roles) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                palette.setColor(group, role, value.isValid() ? value : defaults.color(group, role));
            const bool own = value.isValid() && value != defaults.color(QPalette::Active, role);
            palette.setColor(QPalette::Disabled, role, own ? value : defaults.color(QPalette::Disabled, role));
            disabledPainted = disabledPainted || own;
        }
    };
    paint(ColorRoles(), FColor);
    paint(FontColorRoles(), FFontColor);
    const std::vector<QPalette::ColorRole> background = ColorRoles();
    if (disabledPainted && !background.empty()) {
        const QColor ground = palette.color(QPalette::Disabled, background.front());
        for (QPalette::ColorRole role : FontColorRoles())
            if (Contrast(palette.color(QPalette::Disabled, role), ground) < 4.5)
                palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    FWidget->setPalette(palette);
}
