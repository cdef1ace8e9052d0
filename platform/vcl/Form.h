#pragma once
// A top-level window. Its bounds are its client area (ClientWidth is Width). Showing it
// creates the peers of all its controls. ShowModal shows it, runs the widget set's modal loop
// until ModalResult is set (a button with a ModalResult, Close, the close box), hides it and
// returns that result; an error in the loop propagates after the form is hidden, with
// ModalResult mrNone, so that it can be shown again. ActiveControl follows the focus.
#include "platform/vcl/Graphic.h"
#include "platform/vcl/ModalResult.h"
#include "platform/vcl/ScrollingWinControl.h"

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
enum TPopupMode { pmNone, pmAuto, pmExplicit };
enum TPrintScale { poNone, poProportional, poPrintToFit };
BRELT_DECLARE_TYPEINFO(TPosition);
BRELT_DECLARE_TYPEINFO(TBorderIcon);
BRELT_DECLARE_TYPEINFO(TBorderIcons);
BRELT_DECLARE_TYPEINFO(TWindowState);
BRELT_DECLARE_TYPEINFO(TFormStyle);
BRELT_DECLARE_TYPEINFO(TDefaultMonitor);
BRELT_DECLARE_TYPEINFO(TPopupMode);
BRELT_DECLARE_TYPEINFO(TPrintScale);

class TMainMenu;

// A form's glass frame: how far the window's frame reaches into its client area.
class TGlassFrame : public TPersistent {
    BRELT_CLASS(TGlassFrame)

    TGlassFrame() = default;

private:
    bool FEnabled = false, FSheetOfGlass = false;
    int FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
};

class TCustomForm : public TScrollingWinControl {
    BRELT_CLASS(TCustomForm)

    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position);
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width) { SetWidth(width); }
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height) { SetHeight(height); }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int height) { FTextHeight = height; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool old) { FOldCreateOrder = old; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons) { FBorderIcons = icons; }
    TWindowState WindowState() const { return FWindowState; }
    TFormStyle FormStyle() const { return FFormStyle; }
    bool KeyPreview() const { return FKeyPreview; }
    bool Scaled() const { return FScaled; }
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    TIcon* Icon() const { return &FIcon; }
    TGlassFrame* GlassFrame() const { return &FGlassFrame; }

    // The environment writes the form's size as its client area's, unless the form scrolls
    // (its size is then the window's).
    bool IsFormSizeStored() const;
    bool IsClientSizeStored() const { return !IsFormSizeStored(); }

    TWinControl* ActiveControl() const { return FActiveControl; }
    // Raises EInvalidOperation for a control on another form, or one that cannot take the
    // focus while the form is shown.
    void SetActiveControl(TWinControl* control);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result);
    bool Modal() const { return FModal; }

    // Raises EInvalidOperation when the form is visible already.
    int ShowModal();
    // Fires OnClose; ends the modal loop (mrCancel unless a result is set) or hides the form.
    void Close();
    // CreateForm calls it once the description is read: fires OnCreate, and shows the form
    // when the description made it visible.
    virtual void AfterConstruction();

    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent handler) { FOnCreate = std::move(handler); }
    TNotifyEvent OnShow() const { return FOnShow; }
    void SetOnShow(TNotifyEvent handler) { FOnShow = std::move(handler); }
    TNotifyEvent OnClose() const { return FOnClose; }
    void SetOnClose(TNotifyEvent handler) { FOnClose = std::move(handler); }

    // What the peer reports: a person moved the focus, or used the close box.
    void PeerFocusChanged(TWinControl* control);
    void PeerCloseRequested() { Close(); }

    // A form is a window of its own; raises EInvalidOperation for a parent.
    void SetParent(TWinControl* parent) override;
    // A child window left the form (TWinControl tells): the focus cannot stay inside it.
    void ControlRemoved(TWinControl* control);

protected:
    std::unique_ptr<TControlPeer> CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) override;
    void InitializePeer() override;
    void ChildPeersCreated() override;
    void VisibleChanging(bool visible) override;
    void VisibleChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void StoreActiveControl(TWinControl* control);

    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    TDefaultMonitor FDefaultMonitor = dmActiveForm;
    TPopupMode FPopupMode = pmNone;
    TPrintScale FPrintScale = poProportional;
    bool FKeyPreview = false, FScaled = true, FAlphaBlend = false, FTransparentColor = false, FScreenSnap = false;
    int FAlphaBlendValue = 255, FBorderWidth = 0, FSnapBuffer = 10;
    TColor FTransparentColorValue = clBlack;
    std::string FHelpFile;
    mutable TIcon FIcon;
    mutable TGlassFrame FGlassFrame;
    TMainMenu* FMenu = nullptr;

    TPosition FPosition = poDefaultPosOnly;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    TWinControl* FActiveControl = nullptr;
    TComponent* FActiveComponent = nullptr; // the same object, compared when it goes away
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    TNotifyEvent FOnCreate, FOnShow, FOnClose;
};

class TForm : public TCustomForm {
    BRELT_CLASS(TForm)

    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};
