/*
 * Records a person's typing or picking first and tells the combo box last, so that its handlers
 * find the new text and index in the peer.
 */
#include "platform/vcl/memory/MemoryComboBoxPeer.h"

#include <algorithm>

void TMemoryComboBoxPeer::UserType(const std::string& text) {
    StoreText(text);
    auto at = std::find(FItems.begin(), FItems.end(), text);
    FItemIndex = at == FItems.end() ? -1 : static_cast<int>(at - FItems.begin());
    ComboBox().PeerTextEdited(text);
}

void TMemoryComboBoxPeer::UserPick(int index) {
    StoreText(FItems.at(static_cast<std::size_t>(index)));
    FItemIndex = index;
    ComboBox().PeerItemPicked(index);
}
