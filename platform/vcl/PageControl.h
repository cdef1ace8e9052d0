#pragma once
// A page control: pages (TTabSheet, its children) shown one at a time under their tabs. The
// active page is the one a module names (ActivePage), dropped when it goes away; the design
// surface draws it and leaves the others hidden.
#include "platform/vcl/WinControl.h"

#include <vector>

class TCustomImageList;
class TTabSheet;

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
BRELT_DECLARE_TYPEINFO(TTabPosition);
BRELT_DECLARE_TYPEINFO(TTabStyle);

class TPageControl : public TWinControl {
    BRELT_CLASS(TPageControl)

    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    // The pages in their order: the page control's children that are tab sheets.
    std::vector<TTabSheet*> Pages() const;
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    TTabPosition TabPosition() const { return FTabPosition; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TTabSheet* FActivePage = nullptr;
    TCustomImageList* FImages = nullptr;
    TTabPosition FTabPosition = tpTop;
    TTabStyle FStyle = tsTabs;
    bool FHotTrack = false, FMultiLine = false, FOwnerDraw = false, FRaggedRight = false, FScrollOpposite = false;
    int FTabHeight = 0, FTabWidth = 0;
    // The index of the active tab, which modules of the environment's older versions write
    // beside ActivePage; its newer versions publish it no more.
    int FTabIndex = -1;
};

// A page of a page control, its parent; laid out by the page control, so that its bounds are
// not the module's.
class TTabSheet : public TWinControl {
    BRELT_CLASS(TTabSheet)

    explicit TTabSheet(TComponent* owner);

    TPageControl* PageControl() const;
    void SetPageControl(TPageControl* pageControl);
    int ImageIndex() const { return FImageIndex; }
    bool TabVisible() const { return FTabVisible; }

private:
    int FImageIndex = 0;
    bool FHighlighted = false, FTabVisible = true;
};
