#pragma once
// A push button. Click() is what a person's click (reported by the peer) and code both call:
// a button whose ModalResult is not mrNone sets its form's ModalResult, which ends the form's
// modal loop, and then OnClick runs. Default marks the button that Enter presses when the
// focus is on no other button; Cancel the one that Escape presses.
#include "platform/vcl/ModalResult.h"
#include "platform/vcl/WinControl.h"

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

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;

private:
    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
    TNotifyEvent FOnClick;
};
