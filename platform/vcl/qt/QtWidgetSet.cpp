/*
 * Makes the Qt peers for the control model: the Create functions for child controls first check
 * that the parent's peer is a Qt one, then hand it to the new peer. The object also keeps what the
 * peers share: the QApplication if none existed, the stack of running modal forms and one pending
 * error. Form peers push and pop the stack, and Deliver looks at its top to decide where an
 * exception goes.
 */
#include "platform/vcl/qt/QtWidgetSet.h"

#include "platform/vcl/qt/QtButtonPeer.h"
#include "platform/vcl/qt/QtComboBoxPeer.h"
#include "platform/vcl/qt/QtFont.h"
#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtGroupBoxPeer.h"
#include "platform/vcl/qt/QtLabelPeer.h"
#include "platform/vcl/qt/QtMessageDialog.h"

#include <QApplication>
#include <QStyleFactory>

#include <algorithm>
#include <cstdlib>

namespace {

// The Qt peer inherits TWinControlPeer virtually, so only dynamic_cast can go down to it; it also
// tells a foreign peer by giving null.
TQtWinControlPeer& QtParent(TWinControlPeer& parent, const TControl& child) {
    auto* qt = dynamic_cast<TQtWinControlPeer*>(&parent);
    if (qt == nullptr)
        throw EInvalidOperation("The parent of " + child.Name() + " has a peer of another widget set");
    return *qt;
}

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool QtDisplayAvailable() { return Set("QT_QPA_PLATFORM") || Set("DISPLAY") || Set("WAYLAND_DISPLAY"); }

TQtWidgetSet::TQtWidgetSet(int& argc, char** argv) {
    // An application that already exists keeps its own style and is not destroyed with the widget
    // set.
    if (QApplication::instance() == nullptr) {
        FOwnApplication = std::make_unique<QApplication>(argc, argv);
        // The same look on every desktop, and the one the screenshots show.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // Windows open and close as the model says; the last one closing ends nothing.
    QApplication::setQuitOnLastWindowClosed(false);
    // Comes after the application is there, because Qt's font database needs one.
    FHasDesignFont = RegisterDesignFonts();
}

TQtWidgetSet::~TQtWidgetSet() {
    // Widgets of peers that went away wait for the event loop to delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::Deliver(const std::function<void()>& report) {
    try {
        report();
    } catch (...) {
        // The last form entered is the innermost loop. With no loop running, the first error is
        // kept and later ones are dropped until it is taken.
        if (!FModalForms.empty())
            FModalForms.back()->Fail(std::current_exception());
        else if (!FPendingError)
            FPendingError = std::current_exception();
    }
}

void TQtWidgetSet::LeaveModal(TQtFormPeer& form) {
    // Searched from the top, so a form that is not the innermost is found as well; one that is not
    // on the stack changes nothing.
    auto at = std::find(FModalForms.rbegin(), FModalForms.rend(), &form);
    // A reverse iterator's base lies one past its element. With three forms and the middle one
    // found, at.base() points to the third and std::next(at).base() to the middle.
    if (at != FModalForms.rend())
        FModalForms.erase(std::next(at).base());
}

std::unique_ptr<TFormPeer> TQtWidgetSet::CreateFormPeer(TCustomForm& form) {
    return std::make_unique<TQtFormPeer>(form, *this);
}

std::unique_ptr<TWinControlPeer> TQtWidgetSet::CreateWinControlPeer(TWinControl& control, TWinControlPeer& parent) {
    TQtWinControlPeer& qtParent = QtParent(parent, control);
    auto* widget = new QWidget(qtParent.Widget());
    // Without this a bare child widget shows its parent's background instead of its own colour.
    widget->setAutoFillBackground(true);
    return std::make_unique<TQtWinControlPeer>(control, widget, &qtParent);
}

std::unique_ptr<TGroupBoxPeer> TQtWidgetSet::CreateGroupBoxPeer(TGroupBox& groupBox, TWinControlPeer& parent) {
    return std::make_unique<TQtGroupBoxPeer>(groupBox, QtParent(parent, groupBox));
}

std::unique_ptr<TLabelPeer> TQtWidgetSet::CreateLabelPeer(TLabel& label, TWinControlPeer& parent) {
    return std::make_unique<TQtLabelPeer>(label, QtParent(parent, label));
}

std::unique_ptr<TButtonPeer> TQtWidgetSet::CreateButtonPeer(TButton& button, TWinControlPeer& parent) {
    return std::make_unique<TQtButtonPeer>(button, QtParent(parent, button));
}

std::unique_ptr<TComboBoxPeer> TQtWidgetSet::CreateComboBoxPeer(TComboBox& comboBox, TWinControlPeer& parent) {
    return std::make_unique<TQtComboBoxPeer>(comboBox, QtParent(parent, comboBox));
}

int TQtWidgetSet::MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    return QtMessageDlg(msg, type, buttons, helpCtx);
}

std::unique_ptr<TWidgetSet> CreateQtWidgetSet(int& argc, char** argv) {
    return std::make_unique<TQtWidgetSet>(argc, argv);
}

TQtWidgetSet& QtWidgetSet() {
    auto* qt = dynamic_cast<TQtWidgetSet*>(&WidgetSet());
    if (qt == nullptr)
        throw EInvalidOperation("The widget set is not the Qt backend");
    return *qt;
}
