/*
 * Keeps a combo box's text, entries and selected index in step and mirrors them to a peer when
 * there is one. A change to the entries reaches ItemsChanged through the list's OnChange, a change
 * of text reaches TextChanged, and both end in SyncItemIndex, which marks the index stale so that
 * CurrentItemIndex searches again. What a person does arrives through PeerTextEdited and
 * PeerItemPicked, which alone go on to Change and the handler. An index set during loading is
 * parked until Loaded.
 */
#include "platform/vcl/ComboBox.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ComboBoxPeer.h"
#include "platform/vcl/WidgetSet.h"

#include <algorithm>

BRELT_ENUM_TYPEINFO(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                    "csOwnerDrawVariable")

BRELT_DEFINE_CLASS(TComboBox, TWinControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .Redeclare("ParentColor")
                       .Default(false)
                       .DataProperty("AutoComplete", &TComboBox::FAutoComplete)
                       .Default(true)
                       .DataProperty("AutoCompleteDelay", &TComboBox::FAutoCompleteDelay)
                       .Default(500)
                       .DataProperty("AutoCloseUp", &TComboBox::FAutoCloseUp)
                       .Default(false)
                       .DataProperty("AutoDropDown", &TComboBox::FAutoDropDown)
                       .Default(false)
                       .DataProperty("CharCase", &TComboBox::FCharCase)
                       .Default(ecNormal)
                       .Property("Style", &TComboBox::Style, &TComboBox::SetStyle)
                       .Default(csDropDown)
                       .Property<std::string, std::string>("Text", &TComboBox::Text, &TComboBox::SetText)
                       .Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount)
                       .DefaultUnknown()
                       // Written by some versions for every style, by others for owner-drawn ones only.
                       .Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
                       .DefaultUnknown()
                       .Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex)
                       .Default(-1)
                       .ReadOnlyProperty("Items", &TComboBox::ItemsObject)
                       .DataProperty("MaxLength", &TComboBox::FMaxLength)
                       .Default(0)
                       .Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted)
                       .Default(false)
                       .DataProperty("TextHint", &TComboBox::FTextHint)
                       .Property("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange)
                       .Event("OnCloseUp", &TComboBox::FEvents)
                       .Event("OnDrawItem", &TComboBox::FEvents, "TDrawItemEvent")
                       .Event("OnDropDown", &TComboBox::FEvents)
                       .Event("OnMeasureItem", &TComboBox::FEvents, "TMeasureItemEvent")
                       .Event("OnSelect", &TComboBox::FEvents)
                       .FullyModelled())

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), FItems(std::make_unique<TStringList>()),
      FItemsObject(std::make_unique<TStringsPersistent>(*FItems)) {
    // Edits made directly on Items() are noticed through this callback. It captures this, so the
    // destructor has to detach it.
    FItems->OnChange = [this] { ItemsChanged(); };
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 145, 21);
}

// The list is destroyed after this body has run; detaching first keeps it from calling into a
// combo box that is already being torn down.
TComboBox::~TComboBox() { FItems->OnChange = nullptr; }

// During loading this reports the parked index as it was given, not yet checked against the
// entries.
int TComboBox::ItemIndex() const { return FPendingItemIndex >= 0 ? FPendingItemIndex : CurrentItemIndex(); }

// The mutable fields cache the search, a miss (-1) included, until SyncItemIndex marks it stale.
int TComboBox::CurrentItemIndex() const {
    if (FItemIndexStale) {
        FItemIndex = FItems->IndexOf(Text());
        FItemIndexStale = false;
    }
    return FItemIndex;
}

void TComboBox::SetItemIndex(int index) {
    // The entries may not have been read yet, so the range cannot be checked here. Every negative
    // index becomes -1, which means that nothing is parked.
    if (IsLoading()) {
        FPendingItemIndex = std::max(index, -1);
        return;
    }
    if (index < -1 || index >= FItems->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // The text goes first because a change of text leads to TextChanged, which marks the index
    // stale and may send the peer the first match. The lines below then override both: with
    // entries a, b, b and index 2, the search would settle on 1.
    SetText(index < 0 ? std::string() : (*FItems)[index]);
    FItemIndex = index; // the entry asked for, even when an earlier one has the same text
    FItemIndexStale = false;
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetItemIndex(FItemIndex);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    FStyle = style;
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetStyle(FStyle);
}

// Turning sorting off leaves the entries in the order they have.
void TComboBox::SetSorted(bool sorted) {
    if (sorted == FSorted)
        return;
    FSorted = sorted;
    if (FSorted)
        ItemsChanged();
}

void TComboBox::SetDropDownCount(int count) {
    FDropDownCount = count;
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetDropDownCount(FDropDownCount);
}

void TComboBox::SetItemHeight(int height) {
    FItemHeight = height;
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetItemHeight(FItemHeight);
}

// The index is settled before Change, so a handler that reads ItemIndex sees the entry matching
// the new text, or -1.
void TComboBox::PeerTextEdited(const std::string& text) {
    StoreText(text);
    FItemIndex = FItems->IndexOf(text);
    FItemIndexStale = false;
    Change();
}

// The range is checked before anything is stored, so a bad index leaves text and index as they
// were. The picked index is kept without a search, which would find the first of equal entries.
void TComboBox::PeerItemPicked(int index) {
    if (index < 0 || index >= FItems->Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    StoreText((*FItems)[index]);
    FItemIndex = index;
    FItemIndexStale = false;
    Change();
}

// The base class goes first: SetItemIndex would park the index again if IsLoading still held.
void TComboBox::Loaded() {
    TWinControl::Loaded();
    if (FPendingItemIndex >= 0) {
        int wanted = FPendingItemIndex;
        // Cleared before the call, since ItemIndex() prefers a parked index to the real one.
        FPendingItemIndex = -1;
        // Clamps instead of raising: a wanted 7 among 3 entries selects 2, and with no entries it
        // becomes -1, which clears the text.
        SetItemIndex(std::min(wanted, FItems->Count() - 1));
    }
}

std::unique_ptr<TControlPeer> TComboBox::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateComboBoxPeer(*this, *parent);
}

void TComboBox::InitializePeer() {
    auto* peer = PeerAs<TComboBoxPeer>();
    peer->SetStyle(FStyle);
    peer->SetDropDownCount(FDropDownCount);
    peer->SetItemHeight(FItemHeight);
    peer->SetItems(FItems->Values());
    TWinControl::InitializePeer(); // the text after the entries, so that it can match one
    // Sent last, when the peer has the entries the index refers to. CurrentItemIndex is used
    // rather than ItemIndex so that a parked, unchecked index never gets here.
    peer->SetItemIndex(CurrentItemIndex());
}

void TComboBox::TextChanged() { SyncItemIndex(); }

void TComboBox::ItemsChanged() {
    if (FSorting)
        return;
    // Strictly less, as the standard algorithms require. CompareText ignores case, so b, A, a
    // becomes A, a, b, and the stable sort keeps A before a.
    auto before = [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; };
    if (FSorted && !std::is_sorted(FItems->begin(), FItems->end(), before)) {
        std::vector<std::string> lines = FItems->Values();
        std::stable_sort(lines.begin(), lines.end(), before);
        TStringList sorted;
        for (auto& line : lines)
            sorted.Add(std::move(line));
        // Assign fires OnChange and so enters this method again; the flag makes that nested call
        // return, and the peer is updated once, below, with the sorted entries.
        FSorting = true;
        FItems->Assign(sorted);
        FSorting = false;
    }
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetItems(FItems->Values());
    // The text stays while its position may move: with text b, sorting b, a takes the index from 0
    // to 1.
    SyncItemIndex();
}

// With a peer the search runs at once, because the peer has to show the result; without one it
// waits for the next read.
void TComboBox::SyncItemIndex() {
    FItemIndexStale = true;
    if (auto* peer = PeerAs<TComboBoxPeer>())
        peer->SetItemIndex(CurrentItemIndex());
}

// Callers make this their last step, since the object may be gone when it returns.
void TComboBox::Change() {
    TNotifyEvent handler = FOnChange; // the handler may free the combo box
    handler(this);
}
