#pragma once
// A group box in memory: its caption is the recorded text; its children follow it in the tab
// order, and hiding or disabling it does the same to them on screen.
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/GroupBoxPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

class TMemoryGroupBoxPeer : public TMemoryWinControlPeer, public TGroupBoxPeer {
public:
    TMemoryGroupBoxPeer(TGroupBox& groupBox, TMemoryWinControlPeer& parent)
        : TMemoryWinControlPeer(groupBox, &parent) {}
};
