/*
 * Stores the pushed tab settings and, on destruction, makes the form drop this peer if it has the
 * focus.
 */
#include "platform/vcl/memory/MemoryWinControlPeer.h"

#include "platform/vcl/memory/MemoryFormPeer.h"

#include <algorithm>

TMemoryWinControlPeer::TMemoryWinControlPeer(TWinControl& control, TMemoryWinControlPeer* parent)
    : TMemoryControlPeer(control, parent) {}

TMemoryWinControlPeer::~TMemoryWinControlPeer() {
    // Null while the form peer itself is being destroyed, since its own destructor clears it
    // first.
    if (FForm != nullptr)
        FForm->Forget(this);
}

void TMemoryWinControlPeer::SetTabStop(bool tabStop) { FTabStop = tabStop; }

void TMemoryWinControlPeer::SetTabOrder(int tabOrder) { FTabOrder = tabOrder; }
