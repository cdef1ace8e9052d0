/*
 * Keeps the settings of a bar and its buttons, along with their pointers to image lists and menus.
 * The pointers are not owned, and null means that none is set. Setters, destructors and the
 * Notification overrides work together to keep them valid, so a link should be changed through its
 * setter, even from inside the class.
 */
#pragma once
// A tool bar: a row of buttons (TToolButton, its children) with pictures from its Images,
// which lays its buttons out itself.
#include "platform/classes/Set.h"
#include "platform/vcl/GraphicControl.h"
#include "platform/vcl/WinControl.h"

#include <string>

// Forward declarations are enough while only pointers appear here; code that uses these classes as
// components needs their full definitions.
class TCustomImageList;
class TPopupMenu;
class TMenuItem;
class TBasicAction;

enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
using TEdgeBorders = TSet<TEdgeBorder>;
enum TEdgeStyle { esNone, esRaised, esLowered };
// Scoped, unlike the enumerations around it, so its values need the TTBDrawingStyle prefix
// wherever they are used.
enum class TTBDrawingStyle { dsNormal, dsGradient };
enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider, tbsTextButton };
BRELT_DECLARE_TYPEINFO(TEdgeBorder);
BRELT_DECLARE_TYPEINFO(TEdgeBorders);
BRELT_DECLARE_TYPEINFO(TEdgeStyle);
BRELT_DECLARE_TYPEINFO(TTBDrawingStyle);
BRELT_DECLARE_TYPEINFO(TToolButtonStyle);

class TToolBar : public TWinControl {
    BRELT_CLASS(TToolBar)

    explicit TToolBar(TComponent* owner);
    ~TToolBar() override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    TCustomImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TCustomImageList* images);
    TCustomImageList* HotImages() const { return FHotImages; }
    void SetHotImages(TCustomImageList* images);
    int ButtonWidth() const { return FButtonWidth; }
    int ButtonHeight() const { return FButtonHeight; }
    bool ShowCaptions() const { return FShowCaptions; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FDisabledImages = nullptr;
    TCustomImageList* FHotImages = nullptr;
    int FButtonWidth = 23, FButtonHeight = 22, FIndent = 0;
    // Starts with the top edge alone, the same set as the property's declared default; the two
    // must stay equal.
    TEdgeBorders FEdgeBorders{ebTop};
    TEdgeStyle FEdgeInner = esRaised, FEdgeOuter = esLowered;
    TTBDrawingStyle FDrawingStyle = TTBDrawingStyle::dsNormal;
    // FFlat and FTransparent are published with an unknown default, so their starting values here
    // do not tell what a module that omits them means. The other flags start at their declared
    // defaults.
    bool FAutoSize = false, FCustomizable = false, FFlat = true, FList = false, FShowCaptions = false,
         FTransparent = false, FWrapable = true, FHideClippedButtons = false;
};

// A button of a tool bar. The tool bar lays it out: its height is the bar's, and only a
// separator's width is the module's.
class TToolButton : public TGraphicControl {
    BRELT_CLASS(TToolButton)

    explicit TToolButton(TComponent* owner);
    ~TToolButton() override;

    int ImageIndex() const { return FImageIndex; }
    TToolButtonStyle Style() const { return FStyle; }
    bool Down() const { return FDown; }
    TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(TPopupMenu* menu);
    TMenuItem* MenuItem() const { return FMenuItem; }
    void SetMenuItem(TMenuItem* item);
    // A divider counts as well as a separator: a tbsDivider 8 wide has its Width stored, while a
    // tbsButton 23 wide does not.
    bool IsWidthStored() const { return FStyle == tbsSeparator || FStyle == tbsDivider; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    int FImageIndex = -1;
    TToolButtonStyle FStyle = tbsButton;
    bool FAllowAllUp = false, FAutoSize = false, FDown = false, FGrouped = false, FIndeterminate = false,
         FMarked = false, FWrap = false;
    // Both may be null, and both are cleared by Notification when the component they point to is
    // removed.
    TPopupMenu* FDropdownMenu = nullptr;
    TMenuItem* FMenuItem = nullptr;
};
