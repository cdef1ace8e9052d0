/*
 * Publishes the menu classes and keeps the tree of their items. Each menu holds one hidden item as
 * its first row, so top-level and nested items are linked by the same Add and Remove. A parent set
 * by the loader arrives in SetParentComponent, which turns a menu into its hidden row, and
 * GetParentComponent turns that row back into the menu. Links between items are plain pointers in
 * both directions, so a destructor must undo them on both sides. Actions and image lists are
 * references that are dropped when their target is removed.
 */
#include "platform/vcl/Menus.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ImageList.h"

#include <algorithm>

// The names carry no numbers, so their order alone pairs them with the enumerators in the header;
// insert or move an entry in both places.
BRELT_ENUM_TYPEINFO(TMenuAutoFlag, "maAutomatic", "maManual", "maParent")
BRELT_ENUM_TYPEINFO(TMenuBreak, "mbNone", "mbBreak", "mbBarBreak")
BRELT_ENUM_TYPEINFO(TPopupAlignment, "paLeft", "paRight", "paCenter")
BRELT_ENUM_TYPEINFO(TTrackButton, "tbRightButton", "tbLeftButton")
BRELT_ENUM_TYPEINFO(TMenuAnimation, "maLeftToRight", "maRightToLeft", "maTopToBottom", "maBottomToTop", "maNone")
BRELT_SET_TYPEINFO(TMenuAnimations, TMenuAnimation)

BRELT_DEFINE_CLASS(TMenuItem, TComponent,
                   builder.Creatable()
                       .Property("Action", &TMenuItem::Action, &TMenuItem::SetAction)
                       .DataProperty("AutoCheck", &TMenuItem::FAutoCheck)
                       .Default(false)
                       .DataProperty("AutoHotkeys", &TMenuItem::FAutoHotkeys)
                       .Default(maParent)
                       .DataProperty("AutoLineReduction", &TMenuItem::FAutoLineReduction)
                       .Default(maParent)
                       .ReadOnlyProperty("Bitmap", &TMenuItem::Bitmap)
                       .DataProperty("Break", &TMenuItem::FBreak)
                       .Default(mbNone)
                       .DataProperty("Caption", &TMenuItem::FCaption)
                       .DataProperty("Checked", &TMenuItem::FChecked)
                       .Default(false)
                       .Property("SubMenuImages", &TMenuItem::SubMenuImages, &TMenuItem::SetSubMenuImages)
                       .DataProperty("Default", &TMenuItem::FDefault)
                       .Default(false)
                       .DataProperty("Enabled", &TMenuItem::FEnabled)
                       .Default(true)
                       .DataProperty("GroupIndex", &TMenuItem::FGroupIndex, TypeInfoIntegerRange(0, 255))
                       .Default(0)
                       .DataProperty("HelpContext", &TMenuItem::FHelpContext)
                       .Default(0)
                       .DataProperty("Hint", &TMenuItem::FHint)
                       .DataProperty("ImageIndex", &TMenuItem::FImageIndex)
                       .Default(-1)
                       .DataProperty("ImageName", &TMenuItem::FImageName)
                       .DataProperty("RadioItem", &TMenuItem::FRadioItem)
                       .Default(false)
                       .DataProperty("ShortCut", &TMenuItem::FShortCut)
                       .Default(0)
                       .DataProperty("Visible", &TMenuItem::FVisible)
                       .Default(true)
                       .Event("OnAdvancedDrawItem", &TMenuItem::FEvents, "TAdvancedMenuDrawItemEvent")
                       .Event("OnClick", &TMenuItem::FEvents)
                       .Event("OnDrawItem", &TMenuItem::FEvents, "TMenuDrawItemEvent")
                       .Event("OnMeasureItem", &TMenuItem::FEvents, "TMenuMeasureItemEvent")
                       .FullyModelled())

BRELT_DEFINE_CLASS(TMenu, TComponent,
                   builder.DataProperty("AutoHotkeys", &TMenu::FAutoHotkeys)
                       .Default(maAutomatic)
                       .DataProperty("AutoLineReduction", &TMenu::FAutoLineReduction)
                       .Default(maAutomatic)
                       .DataProperty("BiDiMode", &TMenu::FBiDiMode)
                       .Stored(&TMenu::IsBiDiModeStored)
                       .Property("Images", &TMenu::Images, &TMenu::SetImages)
                       .DataProperty("OwnerDraw", &TMenu::FOwnerDraw)
                       .Default(false)
                       .DataProperty("ParentBiDiMode", &TMenu::FParentBiDiMode)
                       .Default(true)
                       .Event("OnChange", &TMenu::FEvents, "TMenuChangeEvent"))

BRELT_DEFINE_CLASS(TMainMenu, TMenu,
                   builder.Creatable().DataProperty("AutoMerge", &TMainMenu::FAutoMerge).Default(false).FullyModelled())

BRELT_DEFINE_CLASS(TPopupMenu, TMenu,
                   builder.Creatable()
                       .DataProperty("Alignment", &TPopupMenu::FAlignment)
                       .Default(paLeft)
                       .DataProperty("AutoPopup", &TPopupMenu::FAutoPopup)
                       .Default(true)
                       .DataProperty("HelpContext", &TPopupMenu::FHelpContext)
                       .Default(0)
                       .DataProperty("MenuAnimation", &TPopupMenu::FMenuAnimation)
                       .Default(TMenuAnimations{})
                       .DataProperty("TrackButton", &TPopupMenu::FTrackButton)
                       .Default(tbRightButton)
                       .Event("OnClose", &TPopupMenu::FEvents)
                       .Event("OnPopup", &TPopupMenu::FEvents)
                       .FullyModelled())

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Items and menus may be freed in any order, so an item cuts each link that leads to it or from
// it. The two references are released through their setters, the same path that made them.
TMenuItem::~TMenuItem() {
    SetAction(nullptr);
    SetSubMenuImages(nullptr);
    // Takes the item out of its parent's list, which would otherwise keep a pointer to a freed
    // item.
    SetParentComponent(nullptr);
    // The children live on without a parent. Were FParent left set, a child freed later would call
    // Remove on this dead item.
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
}

// Valid indexes run from 0 to Count() - 1, so an empty item raises for each index, 0 included.
TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

// Appends an item, moving it from its old parent if it has one. Adding an item already here moves
// it to the end: with A, B, C, adding A gives B, C, A. The item is not owned by this list.
void TMenuItem::Add(TMenuItem* item) {
    // Walks from this item up to the root before anything changes, so a refused call leaves the
    // tree as it was. With File > Open, Open.Add(File) finds File one step up and raises; without
    // the check the two would hold each other in a ring.
    for (const TMenuItem* up = this; up != nullptr; up = up->FParent)
        if (up == item)
            throw EInvalidOperation("Menu item " + item->Name() + " cannot stand under itself");
    // Must come before the push: the old parent may be this very item, and Remove would then erase
    // the new entry as well and clear FParent.
    if (item->FParent != nullptr)
        item->FParent->Remove(item);
    FItems.push_back(item);
    item->FParent = this;
}

// Unlinks without freeing. An item that is not in the list changes nothing.
void TMenuItem::Remove(TMenuItem* item) {
    FItems.erase(std::remove(FItems.begin(), FItems.end(), item), FItems.end());
    // An item that stands under another parent keeps that link.
    if (item->FParent == this)
        item->FParent = nullptr;
}

// SetReference gets this item, the field and the new target; Notification below is the other half,
// clearing the field when the target is removed.
void TMenuItem::SetAction(TBasicAction* action) { SetReference(*this, FAction, action); }

void TMenuItem::SetSubMenuImages(TCustomImageList* images) { SetReference(*this, FSubMenuImages, images); }

// Accepts a menu, an item or null, and raises for any other component before the tree is touched.
void TMenuItem::SetParentComponent(TComponent* parent) {
    TMenuItem* under = nullptr;
    // Both casts give null for a null parent, which then passes the last test too and leaves under
    // null: that is the request to detach.
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        under = menu->Items();
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        under = item;
    else if (parent != nullptr)
        throw EInvalidOperation("Menu item " + Name() + " cannot be a child of " + parent->Name() + " (" +
                                parent->ClassName() + "): its parent must be a menu or a menu item");
    // Setting the same parent again keeps the item's place in the row; going through Add would
    // move it to the end. It also ends the case of null to null.
    if (under == FParent)
        return;
    // Add detaches the item from its old parent itself, so Remove is needed just for a move to no
    // parent.
    if (under != nullptr)
        under->Add(this);
    else if (FParent != nullptr)
        FParent->Remove(this);
}

// The counterpart of SetParentComponent: whatever parent was set there is what comes back here.
TComponent* TMenuItem::GetParentComponent() const {
    // FMenu is set on a menu's hidden row alone. For File in a main menu the result is the menu,
    // not the row; for Open under File it is File, whose FMenu is null.
    if (FParent != nullptr && FParent->FMenu != nullptr)
        return FParent->FMenu;
    return FParent;
}

// Hears of components that come and go. On removal, a reference to the departing component must be
// cleared, or it would point to freed memory.
void TMenuItem::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // Both fields are offered the component, as the notification does not say which of them, if
    // either, refers to it.
    DropReference(FAction, component);
    DropReference(FSubMenuImages, component);
}

// The hidden row gets no owner, so the unique_ptr alone is responsible for freeing it.
TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // This back pointer is how GetParentComponent recognizes the first row; without it, top-level
    // items would report the nameless row as their parent.
    FItems->FMenu = this;
}

// Freeing the row runs the item destructor, which clears FParent in the top-level items, so they
// can safely outlive the menu.
TMenu::~TMenu() {
    SetImages(nullptr);
    // The items belong to the module's root, which frees them after or before the menu.
    FItems.reset();
}

void TMenu::SetImages(TCustomImageList* images) { SetReference(*this, FImages, images); }

// The menu's own single reference, its image list, is cleared here in the same way as those of an
// item.
void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == TOperation::opRemove)
        DropReference(FImages, component);
}
