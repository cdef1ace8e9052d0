#pragma once
// Menus: a main menu or a pop-up menu, non-visual components whose items a description writes
// as their children, each item holding its own (File > Open). Every item is owned by the
// module's root; its parent is the menu or the item it stands under.
#include "platform/classes/Component.h"
#include "platform/classes/EventTable.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ControlTypes.h"

#include <memory>
#include <string>
#include <vector>

class TMenu;
class TBasicAction;
class TCustomImageList;

enum TMenuAutoFlag { maAutomatic, maManual, maParent };
enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
enum TPopupAlignment { paLeft, paRight, paCenter };
enum TTrackButton { tbRightButton, tbLeftButton };
enum TMenuAnimation { maLeftToRight, maRightToLeft, maTopToBottom, maBottomToTop, maNone };
using TMenuAnimations = TSet<TMenuAnimation>;
BRELT_DECLARE_TYPEINFO(TMenuAutoFlag);
BRELT_DECLARE_TYPEINFO(TMenuBreak);
BRELT_DECLARE_TYPEINFO(TPopupAlignment);
BRELT_DECLARE_TYPEINFO(TTrackButton);
BRELT_DECLARE_TYPEINFO(TMenuAnimation);
BRELT_DECLARE_TYPEINFO(TMenuAnimations);

class TMenuItem : public TComponent {
    BRELT_CLASS(TMenuItem)

    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(std::string caption) { FCaption = std::move(caption); }
    bool Checked() const { return FChecked; }
    bool Enabled() const { return FEnabled; }
    bool Visible() const { return FVisible; }
    int ImageIndex() const { return FImageIndex; }
    std::uint16_t ShortCut() const { return FShortCut; }
    TBitmap* Bitmap() const { return &FBitmap; }
    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* action);
    TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
    void SetSubMenuImages(TCustomImageList* images);

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index out of range.
    TMenuItem* Items(int index) const;
    // The item this one stands under, or null for one of a menu's first row (or none).
    TMenuItem* Parent() const { return FParent; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // From the loader: an item's parent is a menu or another item.
    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;
    void ExpectChildren(std::size_t count) override { FItems.reserve(FItems.size() + count); }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TMenu;
    std::string FCaption, FHint, FImageName;
    bool FAutoCheck = false, FChecked = false, FDefault = false, FEnabled = true, FRadioItem = false, FVisible = true;
    TMenuAutoFlag FAutoHotkeys = maParent, FAutoLineReduction = maParent;
    TMenuBreak FBreak = mbNone;
    int FGroupIndex = 0, FHelpContext = 0, FImageIndex = -1;
    std::uint16_t FShortCut = 0;
    mutable TBitmap FBitmap;
    TBasicAction* FAction = nullptr;
    TCustomImageList* FSubMenuImages = nullptr;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr; // of an item of the menu's first row
    std::vector<TMenuItem*> FItems;
    TEventTable FEvents;
};

class TMenu : public TComponent {
    BRELT_CLASS(TMenu)

    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The first row: an item without a caption that holds the menu's items.
    TMenuItem* Items() const { return FItems.get(); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    void ExpectChildren(std::size_t count) override { FItems->ExpectChildren(count); }
    bool IsBiDiModeStored() const { return !FParentBiDiMode; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

    TMenuAutoFlag FAutoHotkeys = maAutomatic, FAutoLineReduction = maAutomatic;
    bool FOwnerDraw = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    TEventTable FEvents;

private:
    std::unique_ptr<TMenuItem> FItems;
    TCustomImageList* FImages = nullptr;
};

class TMainMenu : public TMenu {
    BRELT_CLASS(TMainMenu)

    explicit TMainMenu(TComponent* owner) : TMenu(owner) {}

private:
    bool FAutoMerge = false;
};

class TPopupMenu : public TMenu {
    BRELT_CLASS(TPopupMenu)

    explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}

private:
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
    int FHelpContext = 0;
    TMenuAnimations FMenuAnimation;
    TTrackButton FTrackButton = tbRightButton;
};
