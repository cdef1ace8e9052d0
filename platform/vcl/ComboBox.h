#pragma once
// An edit with a list of entries. OnChange fires when a person types (PeerTextEdited: the
// whole new text) or picks an entry (PeerItemPicked), once per action, and never when code
// sets Text, Items, ItemIndex or any other property. ItemIndex stays in step with Text: the
// first entry equal to the text, or -1. With Sorted, Items are kept in ascending order.
#include "platform/classes/StringsPersistent.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/WinControl.h"

#include <memory>

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
BRELT_DECLARE_TYPEINFO(TComboBoxStyle);

class TComboBox : public TWinControl {
    BRELT_CLASS(TComboBox)

    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    TStrings* Items() const { return FItems.get(); }
    // The same lines as the published Items (Items.Strings).
    TStringsPersistent* ItemsObject() const { return FItemsObject.get(); }
    void SetItems(const TStrings& items) { FItems->Assign(items); }
    // -1 clears the text; raises EListError for an index outside the list.
    int ItemIndex() const;
    void SetItemIndex(int index);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int count);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

    // What the peer reports a person did.
    void PeerTextEdited(const std::string& text);
    // Raises EListError for an index outside the list.
    void PeerItemPicked(int index);

    void Loaded() override;

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;
    void TextChanged() override;

private:
    void ItemsChanged();
    void SyncItemIndex();
    void Change();

    // The index of Text among Items, found when asked: without a peer to show it, a dialog
    // that fills a dozen boxes with a hundred thousand entries need not search them all.
    int CurrentItemIndex() const;

    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TStringsPersistent> FItemsObject;
    bool FAutoComplete = true, FAutoDropDown = false, FAutoCloseUp = false;
    int FAutoCompleteDelay = 500, FMaxLength = 0;
    TEditCharCase FCharCase = ecNormal;
    std::string FTextHint;
    mutable int FItemIndex = -1;
    mutable bool FItemIndexStale = false;
    int FPendingItemIndex = -1; // set while loading, before the items are read
    TComboBoxStyle FStyle = csDropDown;
    bool FSorted = false;
    bool FSorting = false;
    int FDropDownCount = 8;
    int FItemHeight = 16;
    TNotifyEvent FOnChange;
};
