/*
 * Describes a tool bar and its buttons to the class system and manages their links to components
 * they do not own: three image lists for the bar, a popup menu and a menu item for a button. Each
 * link is set through SetReference, dropped in Notification when a component is removed, and set
 * to null by the destructor. A further link therefore needs a field, a setter, a line in the
 * destructor and one in Notification. A button's Width is stored according to its style and its
 * Height not at all.
 */
#include "platform/vcl/ToolBar.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"

// Names match the header's enumerators by position: ebTop is 1, tbsSeparator 3 and tbsDivider 4.
// The set of edges is described through its element type, TEdgeBorder.
BRELT_ENUM_TYPEINFO(TEdgeBorder, "ebLeft", "ebTop", "ebRight", "ebBottom")
BRELT_SET_TYPEINFO(TEdgeBorders, TEdgeBorder)
BRELT_ENUM_TYPEINFO(TEdgeStyle, "esNone", "esRaised", "esLowered")
BRELT_ENUM_TYPEINFO(TTBDrawingStyle, "dsNormal", "dsGradient")
BRELT_ENUM_TYPEINFO(TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider",
                    "tbsTextButton")

BRELT_DEFINE_CLASS(TToolBar, TWinControl,
                   builder.Creatable()
                       .Redeclare("Align")
                       .Default(alTop)
                       .DataProperty("AutoSize", &TToolBar::FAutoSize)
                       .Default(false)
                       .DataProperty("ButtonHeight", &TToolBar::FButtonHeight)
                       .Default(22)
                       .DataProperty("ButtonWidth", &TToolBar::FButtonWidth)
                       .Default(23)
                       .Property<std::string, std::string>("Caption", &TToolBar::Caption, &TToolBar::SetCaption)
                       .DataProperty("Customizable", &TToolBar::FCustomizable)
                       .Default(false)
                       .Property("DisabledImages", &TToolBar::DisabledImages, &TToolBar::SetDisabledImages)
                       .DataProperty("DrawingStyle", &TToolBar::FDrawingStyle)
                       .Default(TTBDrawingStyle::dsNormal)
                       .DataProperty("EdgeBorders", &TToolBar::FEdgeBorders)
                       .Default(TEdgeBorders{ebTop})
                       .DataProperty("EdgeInner", &TToolBar::FEdgeInner)
                       .Default(esRaised)
                       .DataProperty("EdgeOuter", &TToolBar::FEdgeOuter)
                       .Default(esLowered)
                       // Its default changed between the environment's versions.
                       .DataProperty("Flat", &TToolBar::FFlat)
                       .DefaultUnknown()
                       .DataProperty("HideClippedButtons", &TToolBar::FHideClippedButtons)
                       .Default(false)
                       .Property("HotImages", &TToolBar::HotImages, &TToolBar::SetHotImages)
                       .Property("Images", &TToolBar::Images, &TToolBar::SetImages)
                       .DataProperty("Indent", &TToolBar::FIndent)
                       .Default(0)
                       .DataProperty("List", &TToolBar::FList)
                       .Default(false)
                       .DataProperty("ShowCaptions", &TToolBar::FShowCaptions)
                       .Default(false)
                       .DataProperty("Transparent", &TToolBar::FTransparent)
                       .DefaultUnknown()
                       .DataProperty("Wrapable", &TToolBar::FWrapable)
                       .Default(true)
                       .Event("OnAdvancedCustomDraw", &TToolBar::FEvents, "TTBAdvancedCustomDrawEvent")
                       .Event("OnCustomDraw", &TToolBar::FEvents, "TTBCustomDrawEvent")
                       .FullyModelled())

BRELT_DEFINE_CLASS(TToolButton, TGraphicControl,
                   builder.Creatable()
                       .Redeclare("Width")
                       .Stored(&TToolButton::IsWidthStored)
                       .Redeclare("Height")
                       .NotStored()
                       .DataProperty("AllowAllUp", &TToolButton::FAllowAllUp)
                       .Default(false)
                       .DataProperty("AutoSize", &TToolButton::FAutoSize)
                       .Default(false)
                       .Property<std::string, std::string>("Caption", &TToolButton::Caption, &TToolButton::SetCaption)
                       .DataProperty("Down", &TToolButton::FDown)
                       .Default(false)
                       .Property("DropdownMenu", &TToolButton::DropdownMenu, &TToolButton::SetDropdownMenu)
                       .DataProperty("Grouped", &TToolButton::FGrouped)
                       .Default(false)
                       .DataProperty("ImageIndex", &TToolButton::FImageIndex)
                       .Default(-1)
                       .DataProperty("Indeterminate", &TToolButton::FIndeterminate)
                       .Default(false)
                       .DataProperty("Marked", &TToolButton::FMarked)
                       .Default(false)
                       .Property("MenuItem", &TToolButton::MenuItem, &TToolButton::SetMenuItem)
                       .DataProperty("Style", &TToolButton::FStyle)
                       .Default(tbsButton)
                       .DataProperty("Wrap", &TToolButton::FWrap)
                       .Default(false)
                       .FullyModelled())

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner) {
    // Repeats the alTop default redeclared for Align, which is state of the base class and so has
    // no initialiser in this one.
    SetAlign(alTop);
    // The starting height of 29 is enough for one row of buttons at the default ButtonHeight of
    // 22.
    SetBounds(0, 0, 150, 29);
}

// The links are cleared here because the setters need a whole TToolBar: once the base destructors
// run, its fields are gone.
TToolBar::~TToolBar() {
    // Going through the setters lets SetReference see each link end; the lists themselves are not
    // deleted, since the bar does not own them.
    SetImages(nullptr);
    SetDisabledImages(nullptr);
    SetHotImages(nullptr);
}

// SetReference receives the bar, the field and the new list, so the old value is still at hand
// when the link changes. Null removes the link. A plain assignment to the field would bypass this.
void TToolBar::SetImages(TCustomImageList* images) { SetReference(*this, FImages, images); }

void TToolBar::SetDisabledImages(TCustomImageList* images) { SetReference(*this, FDisabledImages, images); }

void TToolBar::SetHotImages(TCustomImageList* images) { SetReference(*this, FHotImages, images); }

// Keeps the bar from holding a pointer to an image list that is going away.
void TToolBar::Notification(TComponent* component, TOperation operation) {
    // The base is told first and of every operation, so the early return below does not cut off
    // its own handling.
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // One list may fill several roles, so each field is handled separately. If Images and
    // HotImages name the same list, stopping after the first would leave the other pointing to a
    // removed component.
    DropReference(FImages, component);
    DropReference(FDisabledImages, component);
    DropReference(FHotImages, component);
}

// The size equals the bar's default ButtonWidth of 23 and ButtonHeight of 22, but no code links
// the numbers, so they have to be changed together.
TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

// Ends the links to the menu and the menu item while the button's own fields still exist; neither
// object is deleted.
TToolButton::~TToolButton() {
    SetDropdownMenu(nullptr);
    SetMenuItem(nullptr);
}

// Works as the tool bar's image setters do, with the button as the holder of the link; null means
// no menu.
void TToolButton::SetDropdownMenu(TPopupMenu* menu) { SetReference(*this, FDropdownMenu, menu); }

void TToolButton::SetMenuItem(TMenuItem* item) { SetReference(*this, FMenuItem, item); }

// Follows the same order as the tool bar's override: base first, then removals only.
void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // The component arrives as a plain TComponent and may be a menu, a menu item or something
    // unrelated, so it is offered to both links.
    DropReference(FDropdownMenu, component);
    DropReference(FMenuItem, component);
}
