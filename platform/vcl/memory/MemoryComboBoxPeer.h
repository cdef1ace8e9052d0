#pragma once
// A combo box in memory: records its entries, selected index and text as pushed, and lets a
// person type (the whole text is replaced; the index becomes that of the first entry equal
// to it, or -1) or pick an entry. Each such action is reported to the combo box once.
#include "platform/vcl/ComboBoxPeer.h"
#include "platform/vcl/memory/MemoryWinControlPeer.h"

#include <string>
#include <vector>

class TMemoryComboBoxPeer : public TMemoryWinControlPeer, public TComboBoxPeer {
public:
    TMemoryComboBoxPeer(TComboBox& comboBox, TMemoryWinControlPeer& parent)
        : TMemoryWinControlPeer(comboBox, &parent) {}

    TComboBox& ComboBox() const { return static_cast<TComboBox&>(Control()); }
    const std::vector<std::string>& Items() const { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    TComboBoxStyle Style() const { return FStyle; }
    int DropDownCount() const { return FDropDownCount; }
    int ItemHeight() const { return FItemHeight; }

    void UserType(const std::string& text);
    // index must lie in the list.
    void UserPick(int index);

    void SetItems(const std::vector<std::string>& items) override { FItems = items; }
    void SetItemIndex(int index) override { FItemIndex = index; }
    void SetStyle(TComboBoxStyle style) override { FStyle = style; }
    void SetDropDownCount(int count) override { FDropDownCount = count; }
    void SetItemHeight(int height) override { FItemHeight = height; }

private:
    std::vector<std::string> FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    int FItemHeight = 16;
};
