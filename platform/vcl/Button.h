#pragma once
// A push button. Click() is what a person's click (reported by the peer) and code both call:
// a button whose ModalResult is not mrNone sets its form's ModalResult, which ends the form's
// modal loop, and then OnClick runs. Default marks the button that Enter presses when the
// focus is on no other button; Cancel the one that Escape presses.
#include "platform/vcl/ModalResult.h"
#include "platform/vcl/WinControl.h"

class TCustomImageList;
class TPopupMenu;

enum TButtonStyle { bsPushButton, bsCommandLink, bsSplitButton };
enum TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };
BRELT_DECLARE_TYPEINFO(TButtonStyle);
BRELT_DECLARE_TYPEINFO(TImageAlignment);

class TButton : public TWinControl {
    BRELT_CLASS(TButton)

    explicit TButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool cancel);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result) { FModalResult = result; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

    virtual void Click();

    // The picture a button shows beside its caption: Images' image of ImageIndex.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    int ImageIndex() const { return FImageIndex; }
    TCustomImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TCustomImageList* images);
    TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* menu);
    TMargins* ImageMargins() const { return &FImageMargins; }

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    TNotifyEvent FOnClick;
    TButtonStyle FStyle = bsPushButton;
    TImageAlignment FImageAlignment = iaLeft;
    int FImageIndex = -1, FDisabledImageIndex = -1, FHotImageIndex = -1, FPressedImageIndex = -1,
        FSelectedImageIndex = -1;
    bool FWordWrap = false, FElevationRequired = false;
    std::string FCommandLinkHint;
    TCustomImageList* FImages = nullptr;
    TCustomImageList* FDisabledImages = nullptr;
    TPopupMenu* FDropDownMenu = nullptr;
    mutable TPadding FImageMargins;
};
