/*
 * Stores what is pushed to a control in plain fields and answers from them. Peers form a tree:
 * each joins its parent's child list when built, takes its form from that parent, and leaves the
 * list when destroyed. A change of visibility or enablement makes the form check its focus again.
 */
#include "platform/vcl/memory/MemoryControlPeer.h"

#include "platform/vcl/memory/MemoryFormPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

#include <algorithm>

TMemoryControlPeer::TMemoryControlPeer(TControl& control, TMemoryWinControlPeer* parent)
    : FControl(control), FParent(parent) {
    if (FParent != nullptr) {
        FForm = FParent->FForm;
        FParent->FChildren.push_back(this);
    }
}

TMemoryControlPeer::~TMemoryControlPeer() {
    // The parent peer must still exist here, so child peers have to go first.
    if (FParent != nullptr)
        std::erase(FParent->FChildren, this);
}

bool TMemoryControlPeer::IsShowing() const {
    for (const TMemoryControlPeer* p = this; p != nullptr; p = p->FParent)
        if (!p->FVisible)
            return false;
    return FForm != nullptr;
}

bool TMemoryControlPeer::IsEnabledOnScreen() const {
    for (const TMemoryControlPeer* p = this; p != nullptr; p = p->FParent)
        if (!p->FEnabled)
            return false;
    return true;
}

void TMemoryControlPeer::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
}

void TMemoryControlPeer::SetText(const std::string& text) { FText = text; }

void TMemoryControlPeer::SetEnabled(bool enabled) {
    FEnabled = enabled;
    // The new state is stored first, so that the form's check can see it.
    if (FForm != nullptr)
        FForm->ValidateFocus();
}

void TMemoryControlPeer::SetVisible(bool visible) {
    FVisible = visible;
    if (FForm != nullptr)
        FForm->ValidateFocus();
}

void TMemoryControlPeer::SetColor(TColor color) {
    // One process, one thread: a plain counter orders every push.
    static std::uint64_t pushes = 0;
    FColor = color;
    // Counting starts at 1, so 0 marks a peer that no colour was pushed to.
    FColorOrder = ++pushes;
}

void TMemoryControlPeer::SetFont(const TFont& font) { FFont.Assign(font); }

void TMemoryControlPeer::SetHint(const std::string& hint) { FHint = hint; }
