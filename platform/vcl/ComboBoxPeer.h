#pragma once
// The toolkit side of a combo box: an edit (SetText) with a list of entries. The model sorts
// the entries when Sorted is set, so the peer shows them in the order given. What a person
// does is reported as TComboBox::PeerTextEdited (the whole new text) or PeerItemPicked.
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ControlPeer.h"

#include <string>
#include <vector>

class TComboBoxPeer : public virtual TWinControlPeer {
public:
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    // -1 for no entry; the model sends SetText alongside.
    virtual void SetItemIndex(int index) = 0;
    virtual void SetStyle(TComboBoxStyle style) = 0;
    virtual void SetDropDownCount(int count) = 0;
    virtual void SetItemHeight(int height) = 0;
};
