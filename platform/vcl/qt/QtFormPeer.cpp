/*
 * Keeps two records of the focus in step: FFocused, the peer the model counts as focused, and Qt's
 * own focus widget. A person's moves come in through UserTab or QtFocusChanged, update FFocused
 * and are delivered to the form; changes from the model go through ShowFocus under a TQuiet, so
 * that Qt's echo is ignored. FPeers, filled as the child peers are constructed, maps controls and
 * widgets back to peers. Bounds, border and position are stored when pushed, because a later
 * border change or showing needs them again. ShowModal runs a nested event loop, which EndModal or
 * Fail makes exit.
 */
#include "platform/vcl/qt/QtFormPeer.h"

#include "platform/vcl/qt/QtButtonPeer.h"
#include "platform/vcl/qt/QtFormWidget.h"
#include "platform/vcl/qt/QtWidgetSet.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>

#include <algorithm>

namespace {

bool Sizeable(TFormBorderStyle style) { return style == bsSizeable || style == bsSizeToolWin; }

Qt::WindowFlags FlagsOf(TFormBorderStyle style) {
    // CustomizeWindowHint turns off the default title bar hints, so each wanted one is named: a
    // bsDialog window gets a close button but neither minimize nor maximize.
    const Qt::WindowFlags fixedFrame =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (style) {
    case bsNone:
        return Qt::Window | Qt::FramelessWindowHint;
    case bsSingle:
        return Qt::Window | fixedFrame | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    case bsDialog:
        return Qt::Dialog | fixedFrame;
    case bsToolWindow:
        return Qt::Tool | fixedFrame;
    case bsSizeToolWin:
        return Qt::Tool;
    case bsSizeable:
        break;
    }
    return Qt::Window;
}

} // namespace

TQtFormPeer::TQtFormPeer(TCustomForm& form, TQtWidgetSet& widgetSet)
    : TQtWinControlPeer(form, new TQtFormWidget, nullptr), FWidgetSet(widgetSet) {
    // With no parent the base constructor registers nothing, so the form is absent from its own
    // FPeers and PeerOf gives null for it.
    FForm = this;
    FormWidget().SetPeer(this);
    ApplyFrame();
    QObject::connect(qApp, &QApplication::focusChanged, Context(),
                     [this](QWidget*, QWidget* now) { QtFocusChanged(now); });
}

TQtFormPeer::~TQtFormPeer() {
    // The parts of this peer that go after this one must not call back into it.
    if (Widget() != nullptr)
        FormWidget().SetPeer(nullptr);
    // The base destructor calls Forget through FForm when it is set, and by then FPeers no longer
    // exists.
    FForm = nullptr;
}

bool TQtFormPeer::Shown() const { return Widget()->isVisible(); }

void TQtFormPeer::UserTab(bool forward) {
    // Qt also asks for the next child when it hides or disables the focused widget. Under a TQuiet
    // such a request is no key press and is dropped.
    if (FQuiet > 0)
        return;
    const TWinControl* current = FFocused != nullptr ? &FFocused->WinControl() : nullptr;
    TWinControl* next = Form().FindNextControl(current, forward);
    if (next != nullptr)
        MoveFocus(PeerOf(next), forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TQtFormPeer::UserEscape() {
    for (TQtControlPeer* peer : FPeers)
        if (auto* button = dynamic_cast<TQtButtonPeer*>(peer))
            if (button->Cancel() && CanHoldFocus(*button)) {
                // The return straight after the click matters: a click handler may change FPeers,
                // which would invalidate the iteration.
                button->UserClick();
                return;
            }
}

void TQtFormPeer::UserEnter() {
    // The cast gives null both when nothing is focused and when the focused control is no button;
    // only then does the loop search for a Default button, in creation order.
    auto* target = dynamic_cast<TQtButtonPeer*>(FFocused);
    for (auto it = FPeers.begin(); target == nullptr && it != FPeers.end(); ++it)
        if (auto* button = dynamic_cast<TQtButtonPeer*>(*it))
            if (button->Default() && CanHoldFocus(*button))
                target = button;
    if (target != nullptr)
        target->UserClick();
}

void TQtFormPeer::UserClose() {
    TCustomForm& form = Form();
    FWidgetSet.Deliver([&form] { form.PeerCloseRequested(); });
}

void TQtFormPeer::Fail(std::exception_ptr error) {
    // The first error wins; one that follows before the loop has ended is dropped.
    if (!FError)
        FError = std::move(error);
    if (FLoop != nullptr)
        FLoop->exit();
}

void TQtFormPeer::SetText(const std::string& text) { Widget()->setWindowTitle(QString::fromStdString(text)); }

void TQtFormPeer::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    ApplyGeometry();
}

void TQtFormPeer::SetVisible(bool visible) {
    if (visible) {
        // Qt applies a changed modality only when the window is next shown, so this comes before
        // setVisible.
        Widget()->setWindowModality(Form().Modal() ? Qt::ApplicationModal : Qt::NonModal);
        PlaceWindow();
        for (TQtControlPeer* peer : FPeers)
            peer->FormShowing();
    }
    {
        TQuiet quiet(this);
        Widget()->setVisible(visible);
    }
    if (!visible)
        return;
    // A control made active before the window was shown was stored unchecked, so it may turn out
    // to be hidden or disabled here.
    if (FFocused == nullptr || !CanHoldFocus(*FFocused)) {
        MoveFocus(PeerOf(Form().FindNextControl(nullptr, true)), Qt::TabFocusReason);
    }
    ShowFocus(Qt::TabFocusReason);
    Widget()->raise();
    Widget()->activateWindow();
}

void TQtFormPeer::SetBorderStyle(TFormBorderStyle style) {
    FBorderStyle = style;
    ApplyFrame();
}

// Null clears the focus. While the form is shown, a control that cannot hold the focus is ignored
// and the old one stays; before that, the choice is stored for SetVisible to check.
void TQtFormPeer::SetActiveControl(TWinControl* control) {
    TQtWinControlPeer* peer = PeerOf(control);
    if (peer == nullptr || !Shown() || CanHoldFocus(*peer)) {
        FFocused = peer;
        ShowFocus(Qt::TabFocusReason);
    }
}

void TQtFormPeer::ShowModal() {
    QEventLoop loop;
    // A guard object, so that the widget set and FLoop are restored even when ShowModal leaves by
    // an exception.
    struct TRunning {
        TQtFormPeer& Peer;
        TRunning(TQtFormPeer& peer, QEventLoop& loop) : Peer(peer) {
            Peer.FLoop = &loop;
            // An error left from before would end the loop below before it handled any event.
            Peer.FError = nullptr;
            Peer.FWidgetSet.EnterModal(Peer);
        }
        ~TRunning() {
            Peer.FWidgetSet.LeaveModal(Peer);
            Peer.FLoop = nullptr;
        }
    } running(*this, loop);
    // A result that is already set means exec never runs. If the loop exits while ModalResult is
    // still mrNone and there is no error, it is entered again.
    while (Form().ModalResult() == mrNone && !FError)
        loop.exec(QEventLoop::DialogExec);
    if (std::exception_ptr error = std::exchange(FError, nullptr))
        std::rethrow_exception(error);
}

void TQtFormPeer::EndModal() {
    // The loop returns once the event being handled is done, and then looks at ModalResult.
    if (FLoop != nullptr)
        FLoop->exit();
}

// Runs from the peer's base destructor, when its derived parts are already gone, so the pointer is
// compared and never used.
void TQtFormPeer::Forget(TQtControlPeer* peer) {
    std::erase(FPeers, peer);
    if (FFocused != nullptr && static_cast<TQtControlPeer*>(FFocused) == peer)
        FFocused = nullptr;
}

void TQtFormPeer::ValidateFocus() {
    if (!Shown() || FFocused == nullptr || CanHoldFocus(*FFocused))
        return;
    // The search starts from the control that lost the focus, so the focus goes to its successor
    // in tab order and not to the first control.
    MoveFocus(PeerOf(Form().FindNextControl(&FFocused->WinControl(), true)), Qt::TabFocusReason);
}

// The ancestors count too: an enabled edit field inside a disabled group box cannot hold the
// focus. The walk stops below the form, whose own state is not looked at.
bool TQtFormPeer::CanHoldFocus(const TQtWinControlPeer& peer) const {
    for (const TControl* c = &peer.Control(); c != nullptr && c != &Form(); c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

TQtWinControlPeer* TQtFormPeer::PeerOf(const TWinControl* control) const {
    if (control == nullptr)
        return nullptr;
    for (TQtControlPeer* peer : FPeers)
        if (&peer->Control() == control)
            return dynamic_cast<TQtWinControlPeer*>(peer);
    return nullptr;
}

TQtWinControlPeer* TQtFormPeer::PeerOfWidget(QWidget* widget) const {
    // Qt may focus a widget inside a peer's widget, such as the line edit of an editable combo
    // box, so the search climbs until a windowed peer owns the widget.
    for (QWidget* w = widget; w != nullptr && w != Widget(); w = w->parentWidget())
        for (TQtControlPeer* peer : FPeers)
            if (peer->Widget() == w)
                if (auto* window = dynamic_cast<TQtWinControlPeer*>(peer))
                    return window;
    return nullptr;
}

void TQtFormPeer::MoveFocus(TQtWinControlPeer* peer, Qt::FocusReason reason) {
    // Taken before FFocused is overwritten. Qt's focus is set again even when nothing changed, but
    // the form hears only of a real change, and last, when both records already agree.
    const bool changed = peer != FFocused;
    FFocused = peer;
    ShowFocus(reason);
    if (!changed)
        return;
    TCustomForm& form = Form();
    TWinControl* control = peer != nullptr ? &peer->WinControl() : nullptr;
    FWidgetSet.Deliver([&form, control] { form.PeerFocusChanged(control); });
}

void TQtFormPeer::ShowFocus(Qt::FocusReason reason) {
    TQuiet quiet(this);
    if (FFocused != nullptr) {
        FFocused->Widget()->setFocus(reason);
        return;
    }
    QWidget* focused = Widget()->focusWidget();
    if (focused != nullptr)
        focused->clearFocus();
}

void TQtFormPeer::QtFocusChanged(QWidget* now) {
    // The new focus widget is null when the application loses the focus, and belongs to another
    // window when a different form takes it. FFocused stays in both cases, so the form remembers
    // its control.
    if (FQuiet > 0 || now == nullptr || now->window() != Widget())
        return;
    TQtWinControlPeer* peer = PeerOfWidget(now);
    if (peer == nullptr || peer == FFocused)
        return;
    FFocused = peer;
    TCustomForm& form = Form();
    TWinControl* control = &peer->WinControl();
    FWidgetSet.Deliver([&form, control] { form.PeerFocusChanged(control); });
}

void TQtFormPeer::ApplyFrame() {
    // Read first, since setWindowFlags hides the window and the answer would then be false.
    const bool wasVisible = Widget()->isVisible();
    {
        TQuiet quiet(this);
        Widget()->setWindowFlags(FlagsOf(FBorderStyle));
    }
    ApplyGeometry();
    if (wasVisible) // Qt hides a window whose flags change
        Widget()->show();
}

void TQtFormPeer::ApplyGeometry() {
    QWidget* window = Widget();
    if (Sizeable(FBorderStyle)) {
        // setFixedSize leaves the minimum and maximum equal, so both are lifted here; otherwise a
        // form that turns sizeable would stay locked at its old size.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(FWidth, FHeight);
    } else {
        window->setFixedSize(FWidth, FHeight);
    }
    if (FPosition == poDesigned || FPosition == poDefaultSizeOnly)
        window->move(FLeft, FTop);
}

void TQtFormPeer::PlaceWindow() {
    QRect around;
    switch (FPosition) {
    case poMainFormCenter:
    case poOwnerFormCenter:
        // Centred over the window that is active when the form opens, if there is one.
        if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != Widget())
            around = active->geometry();
        [[fallthrough]];
    case poScreenCenter:
    case poDesktopCenter:
        // Still empty for the two screen positions, and for the form-centred ones when no other
        // window is active.
        if (around.isEmpty())
            if (QScreen* screen = QGuiApplication::primaryScreen())
                around = screen->availableGeometry();
        break;
    default:
        return;
    }
    // On an available area of 1920 by 1080 at the origin, the centre is (959, 539), so a 400 by
    // 300 form goes to (759, 389).
    if (!around.isEmpty())
        Widget()->move(around.center() - QPoint(FWidth / 2, FHeight / 2));
}

TQtFormWidget& TQtFormPeer::FormWidget() const { return static_cast<TQtFormWidget&>(*Widget()); }
