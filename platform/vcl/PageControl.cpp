/*
 * Publishes page controls and their tab sheets and ties the two together. The parent link is the
 * one record of which page belongs where: a sheet finds its page control through its parent, and a
 * page control gathers its pages from its child controls. The active page and the image list are
 * separate references, set through SetReference and dropped in Notification when their target is
 * removed.
 */
#include "platform/vcl/PageControl.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/ImageList.h"

BRELT_ENUM_TYPEINFO(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")
BRELT_ENUM_TYPEINFO(TTabStyle, "tsTabs", "tsButtons", "tsFlatButtons")

BRELT_DEFINE_CLASS(TPageControl, TWinControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
                       .DataProperty("HotTrack", &TPageControl::FHotTrack)
                       .Default(false)
                       .Property("Images", &TPageControl::Images, &TPageControl::SetImages)
                       .DataProperty("MultiLine", &TPageControl::FMultiLine)
                       .Default(false)
                       .DataProperty("OwnerDraw", &TPageControl::FOwnerDraw)
                       .Default(false)
                       .DataProperty("RaggedRight", &TPageControl::FRaggedRight)
                       .Default(false)
                       .DataProperty("ScrollOpposite", &TPageControl::FScrollOpposite)
                       .Default(false)
                       .DataProperty("Style", &TPageControl::FStyle)
                       .Default(tsTabs)
                       .DataProperty("TabIndex", &TPageControl::FTabIndex)
                       .DefaultUnknown()
                       .DataProperty("TabHeight", &TPageControl::FTabHeight, TypeInfoIntegerRange(0, 32767))
                       .Default(0)
                       .DataProperty("TabPosition", &TPageControl::FTabPosition)
                       .Default(tpTop)
                       .DataProperty("TabWidth", &TPageControl::FTabWidth, TypeInfoIntegerRange(0, 32767))
                       .Default(0)
                       .Event("OnChange", &TPageControl::FEvents)
                       .Event("OnChanging", &TPageControl::FEvents, "TTabChangingEvent")
                       .Event("OnDrawTab", &TPageControl::FEvents, "TDrawTabEvent")
                       .Event("OnGetImageIndex", &TPageControl::FEvents, "TTabGetImageEvent")
                       .FullyModelled())

BRELT_DEFINE_CLASS(TTabSheet, TWinControl,
                   builder
                       .Creatable()
                       // The page control lays its pages out, and tabs between them.
                       .Unpublish("TabOrder")
                       .Unpublish("TabStop")
                       .Redeclare("Left")
                       .NotStored()
                       .Redeclare("Top")
                       .NotStored()
                       .Redeclare("Width")
                       .NotStored()
                       .Redeclare("Height")
                       .NotStored()
                       .Property<std::string, std::string>("Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
                       .DataProperty("Highlighted", &TTabSheet::FHighlighted)
                       .Default(false)
                       .DataProperty("ImageIndex", &TTabSheet::FImageIndex)
                       .Default(0)
                       // Written by the environment's earlier versions, no longer by its later ones.
                       .Property("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl)
                       .DefaultUnknown()
                       .DataProperty("TabVisible", &TTabSheet::FTabVisible)
                       .Default(true)
                       .Event("OnHide", &TTabSheet::FEvents)
                       .Event("OnShow", &TTabSheet::FEvents)
                       .FullyModelled())

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    // Agrees with the default of true that the class redeclares for TabStop; the two must change
    // together.
    SetTabStop(true);
    SetBounds(0, 0, 289, 193);
}

// Both references are released through their setters before the fields go, so neither target is
// left tied to a dead page control.
TPageControl::~TPageControl() {
    SetActivePage(nullptr);
    SetImages(nullptr);
}

// Takes the page as given, without testing that it is among Pages(). FTabIndex is stored on its
// own and does not follow. Null means no active page.
void TPageControl::SetActivePage(TTabSheet* page) { SetReference(*this, FActivePage, page); }

void TPageControl::SetImages(TCustomImageList* images) { SetReference(*this, FImages, images); }

// Collected anew on each call, so the result is a snapshot: a caller may add or move pages while
// going through it, but must ask again to see the change.
std::vector<TTabSheet*> TPageControl::Pages() const {
    std::vector<TTabSheet*> pages;
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* page = ObjectCast<TTabSheet>(Controls(i)))
            pages.push_back(page);
    return pages;
}

// The base class is told first and for each operation; the references matter just on removal.
void TPageControl::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    // A page that is freed while active leaves ActivePage null; no other page is chosen in its
    // place.
    DropReference(FActivePage, component);
    DropReference(FImages, component);
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {}

// Worked out from the parent at each call rather than stored, so it cannot fall out of step when
// the sheet is moved. A parent of another type gives null.
TPageControl* TTabSheet::PageControl() const { return ObjectCast<TPageControl>(Parent()); }

// Setting the page control is the same as setting the parent, so there is no second link to keep
// up to date. The active page is not changed here.
void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }
