/*
 * Keeps one focus pointer for a form's whole tree of peers and runs its modal loop. Moves by a
 * person, and the moves made when the focused control can no longer hold the focus, go through
 * MoveFocus, which tells the form; SetActiveControl and Forget write the pointer without telling
 * it. The model chooses the next control in tab order, and FindPeer turns that control back into
 * its peer.
 */
#include "platform/vcl/memory/MemoryFormPeer.h"

#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <algorithm>

namespace {

// The peer of control among the windows inside parent, at any depth, or null.
TMemoryWinControlPeer* FindWindowPeer(const TMemoryWinControlPeer& parent, const TWinControl* control) {
    for (TMemoryControlPeer* child : parent.Children())
        if (auto* window = dynamic_cast<TMemoryWinControlPeer*>(child)) {
            if (&window->WinControl() == control)
                return window;
            if (TMemoryWinControlPeer* inner = FindWindowPeer(*window, control))
                return inner;
        }
    return nullptr;
}

} // namespace

TMemoryFormPeer::TMemoryFormPeer(TCustomForm& form, TMemoryWidgetSet& widgetSet)
    : TMemoryWinControlPeer(form, nullptr), FWidgetSet(widgetSet) {
    FForm = this;
}

TMemoryFormPeer::~TMemoryFormPeer() {
    // The parts of this peer that go after this one must not call back into it.
    FForm = nullptr;
}

void TMemoryFormPeer::UserTab(bool forward) {
    const TWinControl* current = FFocused != nullptr ? &FFocused->WinControl() : nullptr;
    if (TWinControl* next = Form().FindNextControl(current, forward))
        MoveFocus(FindPeer(next));
}

void TMemoryFormPeer::UserFocus(TMemoryWinControlPeer& peer) { MoveFocus(&peer); }

void TMemoryFormPeer::UserClose() { Form().PeerCloseRequested(); }

void TMemoryFormPeer::SetVisible(bool visible) {
    TMemoryWinControlPeer::SetVisible(visible);
    // A focus set through SetActiveControl before the form was shown is kept if it is usable;
    // otherwise the search starts from the beginning of the tab order.
    if (!visible || (FFocused != nullptr && FFocused->CanFocus()))
        return;
    MoveFocus(FindPeer(Form().FindNextControl(nullptr, true)));
}

void TMemoryFormPeer::SetActiveControl(TWinControl* control) {
    TMemoryWinControlPeer* peer = FindPeer(control);
    // Any peer is accepted while the form is hidden, as SetVisible checks it again. On a shown
    // form, a control that cannot take the focus leaves it where it was, while null clears it.
    if (peer == nullptr || !Shown() || peer->CanFocus())
        FFocused = peer;
}

void TMemoryFormPeer::ShowModal() {
    // Restores the depth also when an action or the empty queue throws, so InModalLoop stays
    // right.
    struct TDepth {
        int& Depth;
        explicit TDepth(int& depth) : Depth(depth) { ++Depth; }
        ~TDepth() { --Depth; }
    } depth(FModalDepth);
    while (Form().ModalResult() == mrNone) {
        // The action leaves the queue before it runs: if it opens a second modal form, that form's
        // loop takes the next action, and this loop goes on with what is left.
        TMemoryAction action = FWidgetSet.TakeAction();
        if (!action)
            throw ENoMoreInput(Form().Name());
        TMemoryDriver driver(Form());
        action(driver);
    }
}

void TMemoryFormPeer::Forget(const TMemoryWinControlPeer* peer) {
    if (FFocused == peer)
        FFocused = nullptr;
}

void TMemoryFormPeer::ValidateFocus() {
    if (!Shown() || FFocused == nullptr || FFocused->CanFocus())
        return;
    // With no control left to go to, the peer is null, and the form is told that nothing has the
    // focus.
    MoveFocus(FindPeer(Form().FindNextControl(&FFocused->WinControl(), true)));
}

TMemoryWinControlPeer* TMemoryFormPeer::FindPeer(const TWinControl* control) const {
    return control == nullptr ? nullptr : FindWindowPeer(*this, control);
}

void TMemoryFormPeer::MoveFocus(TMemoryWinControlPeer* peer) {
    if (peer == FFocused)
        return;
    // Set before the report, so that code the form runs in answer already sees the new focus.
    FFocused = peer;
    Form().PeerFocusChanged(peer != nullptr ? &peer->WinControl() : nullptr);
}
