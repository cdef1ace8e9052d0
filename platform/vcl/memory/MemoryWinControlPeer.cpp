#include "platform/vcl/memory/MemoryWinControlPeer.h"

#include "platform/vcl/memory/MemoryFormPeer.h"

#include <algorithm>

TMemoryWinControlPeer::TMemoryWinControlPeer(TWinControl& control, TMemoryWinControlPeer* parent)
    : TMemoryControlPeer(control, parent) {}

TMemoryWinControlPeer::~TMemoryWinControlPeer() {
    if (FForm != nullptr)
        FForm->Forget(this);
}

std::vector<TMemoryWinControlPeer*> TMemoryWinControlPeer::TabOrderList() const {
    std::vector<TMemoryWinControlPeer*> windows;
    for (TMemoryControlPeer* child : FChildren)
        if (auto* window = dynamic_cast<TMemoryWinControlPeer*>(child))
            windows.push_back(window);
    std::stable_sort(windows.begin(), windows.end(),
                     [](const TMemoryWinControlPeer* a, const TMemoryWinControlPeer* b) { return a->FTabOrder < b->FTabOrder; });
    std::vector<TMemoryWinControlPeer*> list;
    for (TMemoryWinControlPeer* window : windows) {
        if (!window->Visible() || !window->Enabled())
            continue;
        if (window->FTabStop)
            list.push_back(window);
        auto inner = window->TabOrderList();
        list.insert(list.end(), inner.begin(), inner.end());
    }
    return list;
}

void TMemoryWinControlPeer::SetTabStop(bool tabStop) { FTabStop = tabStop; }

void TMemoryWinControlPeer::SetTabOrder(int tabOrder) { FTabOrder = tabOrder; }
