/*
 * Publishes a form's properties and runs its life: creation of its peer, showing, the modal loop,
 * closing and focus. Setters store a value first and pass it to the peer if there is one;
 * InitializePeer and ChildPeersCreated hand over what was stored before the peer existed. While a
 * description is being read, Visible creates no peer, and AfterConstruction catches up once
 * OnCreate has run. FActiveControl and FActiveComponent refer to the same object and change
 * together, with a free notification that clears them when that object goes away.
 */
#include "platform/vcl/Form.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/FormPeer.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WidgetSet.h"

BRELT_ENUM_TYPEINFO(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                    "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")

BRELT_ENUM_TYPEINFO(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
BRELT_SET_TYPEINFO(TBorderIcons, TBorderIcon)
BRELT_ENUM_TYPEINFO(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
BRELT_ENUM_TYPEINFO(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
BRELT_ENUM_TYPEINFO(TDefaultMonitor, "dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm")
BRELT_ENUM_TYPEINFO(TPopupMode, "pmNone", "pmAuto", "pmExplicit")
BRELT_ENUM_TYPEINFO(TPrintScale, "poNone", "poProportional", "poPrintToFit")

BRELT_DEFINE_CLASS(TGlassFrame, TPersistent,
                   builder.Creatable()
                       .DataProperty("Enabled", &TGlassFrame::FEnabled)
                       .Default(false)
                       .DataProperty("Left", &TGlassFrame::FLeft)
                       .Default(0)
                       .DataProperty("Top", &TGlassFrame::FTop)
                       .Default(0)
                       .DataProperty("Right", &TGlassFrame::FRight)
                       .Default(0)
                       .DataProperty("Bottom", &TGlassFrame::FBottom)
                       .Default(0)
                       .DataProperty("SheetOfGlass", &TGlassFrame::FSheetOfGlass)
                       .Default(false)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TCustomForm, TScrollingWinControl,
                   builder
                       // What a form, a window of its own, does not publish of a control's.
                       .Unpublish("TabOrder")
                       .Unpublish("TabStop")
                       .Unpublish("ParentColor")
                       .Unpublish("ParentShowHint")
                       .Unpublish("ParentCtl3D")
                       .Unpublish("ParentDoubleBuffered")
                       .Unpublish("ParentBackground")
                       .Unpublish("DragCursor")
                       .Redeclare("Width")
                       .Stored(&TCustomForm::IsFormSizeStored)
                       .Redeclare("Height")
                       .Stored(&TCustomForm::IsFormSizeStored)
                       .Redeclare("Visible")
                       .Default(false)
                       .Redeclare("Color")
                       .NoDefault()
                       .Redeclare("ParentFont")
                       .Default(false)
                       .Property<std::string, std::string>("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
                       .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
                       .DataProperty("AlphaBlend", &TCustomForm::FAlphaBlend)
                       .Default(false)
                       .DataProperty("AlphaBlendValue", &TCustomForm::FAlphaBlendValue, TypeInfoIntegerRange(0, 255))
                       .Default(255)
                       .Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
                       .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize})
                       .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
                       .Default(bsSizeable)
                       .DataProperty("BorderWidth", &TCustomForm::FBorderWidth, TypeInfoIntegerRange(0, INT32_MAX))
                       .Default(0)
                       .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
                       .Stored(&TCustomForm::IsClientSizeStored)
                       .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
                       .Stored(&TCustomForm::IsClientSizeStored)
                       .DataProperty("DefaultMonitor", &TCustomForm::FDefaultMonitor)
                       .Default(dmActiveForm)
                       .DataProperty("FormStyle", &TCustomForm::FFormStyle)
                       .Default(fsNormal)
                       .ReadOnlyProperty("GlassFrame", &TCustomForm::GlassFrame)
                       .DataProperty("HelpFile", &TCustomForm::FHelpFile)
                       .ReadOnlyProperty("Icon", &TCustomForm::Icon)
                       .DataProperty("KeyPreview", &TCustomForm::FKeyPreview)
                       .Default(false)
                       .Property("Menu", &TCustomForm::Menu, &TCustomForm::SetMenu)
                       .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
                       .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
                       .DataProperty("PopupMode", &TCustomForm::FPopupMode)
                       .Default(pmNone)
                       .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
                       .Default(poDefaultPosOnly)
                       .DataProperty("PrintScale", &TCustomForm::FPrintScale)
                       .Default(poProportional)
                       .DataProperty("Scaled", &TCustomForm::FScaled)
                       .Default(true)
                       .DataProperty("ScreenSnap", &TCustomForm::FScreenSnap)
                       .Default(false)
                       .DataProperty("SnapBuffer", &TCustomForm::FSnapBuffer)
                       .Default(10)
                       .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
                       .Defined()
                       .DataProperty("TransparentColor", &TCustomForm::FTransparentColor)
                       .Default(false)
                       .DataProperty("TransparentColorValue", &TCustomForm::FTransparentColorValue, TypeInfoColor())
                       .Default(clBlack)
                       .DataProperty("WindowState", &TCustomForm::FWindowState)
                       .Default(wsNormal)
                       .Event("OnActivate", &TCustomForm::FEvents)
                       .Event("OnAfterMonitorDpiChanged", &TCustomForm::FEvents, "TMonitorDpiChangedEvent")
                       .Event("OnBeforeMonitorDpiChanged", &TCustomForm::FEvents, "TMonitorDpiChangedEvent")
                       .Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose,
                                 TypeInfoMethod("TCloseEvent"))
                       .Event("OnCloseQuery", &TCustomForm::FEvents, "TCloseQueryEvent")
                       .Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate)
                       .Event("OnDeactivate", &TCustomForm::FEvents)
                       .Event("OnDestroy", &TCustomForm::FEvents)
                       .Event("OnHelp", &TCustomForm::FEvents, "THelpEvent")
                       .Event("OnHide", &TCustomForm::FEvents)
                       .Event("OnPaint", &TCustomForm::FEvents)
                       .Event("OnShortCut", &TCustomForm::FEvents, "TShortCutEvent")
                       .Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow))

BRELT_DEFINE_CLASS(TForm, TCustomForm, builder.Creatable().FullyModelled())

TCustomForm::TCustomForm(TComponent* owner) : TScrollingWinControl(owner) {
    // With AutoScroll off and no scroll range, IsFormSizeStored is false, so a new form stores its
    // client size.
    FAutoScroll = false;
    // Visible, TabStop and ParentFont are turned off here; Visible and ParentFont are redeclared
    // above with the same default of false.
    SetVisible(false);
    SetTabStop(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    // The bounds are the client area, so this is 640 by 480 inside the border.
    SetBounds(0, 0, 640, 480);
}

TCustomForm::~TCustomForm() {
    // Goes through the setter so that SetReference sees the menu being let go, rather than just
    // dropping the pointer.
    SetMenu(nullptr);
    // The controls go away after this part: they must not tell it.
    if (FActiveComponent != nullptr)
        RemoveFreeNotification(FActiveComponent);
    // With both null, ControlRemoved has no chain to walk and Notification has nothing to match.
    FActiveControl = nullptr;
    FActiveComponent = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    FBorderStyle = style;
    // Before the peer exists the value is only stored; InitializePeer sends it later. SetPosition
    // works the same way.
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetBorderStyle(FBorderStyle);
}

void TCustomForm::SetPosition(TPosition position) {
    FPosition = position;
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetPosition(FPosition);
}

void TCustomForm::SetMenu(TMainMenu* menu) { SetReference(*this, FMenu, menu); }

bool TCustomForm::IsFormSizeStored() const {
    // A scroll range of 800, for example, makes Width and Height stored and ClientWidth and
    // ClientHeight not. IsClientSizeStored is the negation, so exactly one pair is stored.
    return AutoScroll() || HorzScrollBar()->Range() != 0 || VertScrollBar()->Range() != 0;
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    // Null clears the active control without checks. During loading the checks are skipped too,
    // because the controls may not have their final state yet.
    if (control != nullptr && !IsLoading()) {
        // Looks up the whole parent chain, so a control inside a panel on this form is accepted.
        if (GetParentForm(control) != this)
            throw EInvalidOperation("Control " + control->Name() + " is not on form " + Name());
        // Checked only on a visible form: a hidden one may name a control that cannot take the
        // focus yet.
        if (Visible() && !control->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window (" + control->Name() + ")");
    }
    // Reached only after both checks, so a raised error leaves the old active control in place.
    StoreActiveControl(control);
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetActiveControl(FActiveControl);
}

void TCustomForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    // Setting mrNone, or any result on a form that is not modal, only stores the value. Any other
    // result during ShowModal also asks the peer to end its loop.
    if (FModal && FModalResult != mrNone)
        if (auto* peer = PeerAs<TFormPeer>())
            peer->EndModal();
}

int TCustomForm::ShowModal() {
    // FModal catches a nested call even if a handler has hidden the form in the meantime.
    if (FModal || Visible())
        throw EInvalidOperation("Cannot make a visible window modal (" + Name() + ")");
    // Clears the result of an earlier run, which would otherwise make the check below skip the
    // loop.
    FModalResult = mrNone;
    // Set before Show, because an OnShow handler may already call Close or SetModalResult, and
    // both depend on this flag.
    FModal = true;
    try {
        Show();
        auto* peer = PeerAs<TFormPeer>();
        if (peer == nullptr)
            throw EInvalidOperation("Form " + Name() + " has no peer to run a modal loop");
        // OnShow may have set a result already. Its EndModal call then came before the loop, so
        // starting the loop now could leave nothing to end it.
        if (FModalResult == mrNone)
            peer->ShowModal();
    } catch (...) {
        // The state is reset before hiding and rethrowing, so a later ShowModal is not refused as
        // already modal.
        FModal = false;
        FModalResult = mrNone;
        Hide();
        throw;
    }
    // The result stays in FModalResult after the form is hidden, so callers can also read it
    // through ModalResult.
    FModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::Close() {
    // Calls a copy, so a handler that replaces OnClose does not destroy the callable it is running
    // in. OnCreate and OnShow are fired the same way.
    TNotifyEvent handler = FOnClose;
    handler(this);
    if (FModal) {
        // A result the OnClose handler set, such as mrOk, is kept; mrCancel only fills in for
        // mrNone.
        if (FModalResult == mrNone)
            SetModalResult(mrCancel);
    } else {
        Hide();
    }
}

void TCustomForm::AfterConstruction() {
    // OnCreate runs before the form is shown, so its handler can still prepare the controls.
    TNotifyEvent handler = FOnCreate;
    handler(this);
    // True when the description set Visible, since VisibleChanging creates no peer during loading.
    // If the OnCreate handler has already brought up the peer, this is skipped and OnShow does not
    // fire a second time.
    if (Visible() && !HandleAllocated()) {
        HandleNeeded(); // pushes Visible with the rest
        // Called by hand to fire OnShow: the Visible flag itself does not change at this point.
        VisibleChanged();
    }
}

// Only records the control. The peer already has the focus there, so nothing is sent back to it,
// and SetActiveControl's checks do not apply.
void TCustomForm::PeerFocusChanged(TWinControl* control) { StoreActiveControl(control); }

void TCustomForm::SetParent(TWinControl* parent) {
    // Null is accepted and does nothing.
    if (parent != nullptr)
        throw EInvalidOperation("Form " + Name() + " cannot be placed in another control");
}

void TCustomForm::ControlRemoved(TWinControl* control) {
    // Walks from the active control up through its parents. Removing a panel that holds the
    // focused edit clears the focus; removing a button elsewhere does not. The parent links inside
    // the removed part must still be intact.
    for (TControl* c = FActiveControl; c != nullptr; c = c->Parent())
        if (c == control) {
            StoreActiveControl(nullptr);
            return;
        }
}

// The parent peer is ignored, because a form is a top-level window.
std::unique_ptr<TControlPeer> TCustomForm::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer*) {
    return widgetSet.CreateFormPeer(*this);
}

void TCustomForm::InitializePeer() {
    // The base class sets up the common state first; the form's own settings follow.
    TScrollingWinControl::InitializePeer();
    auto* peer = PeerAs<TFormPeer>();
    peer->SetBorderStyle(FBorderStyle);
    peer->SetPosition(FPosition);
}

// Sent here and not in InitializePeer, because the active control is a child whose own peer has to
// exist first.
void TCustomForm::ChildPeersCreated() { PeerAs<TFormPeer>()->SetActiveControl(FActiveControl); }

void TCustomForm::VisibleChanging(bool visible) {
    // Creates the peers before the form becomes visible, so that VisibleChanged finds a handle and
    // fires OnShow. During loading this is left to AfterConstruction.
    if (visible && !IsLoading())
        HandleNeeded();
}

void TCustomForm::VisibleChanged() {
    // Hiding fires nothing here, and neither does becoming visible without a peer, as happens
    // during loading.
    if (Visible() && HandleAllocated()) {
        TNotifyEvent handler = FOnShow;
        handler(this);
    }
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TScrollingWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove)
        DropReference(FMenu, component);
    // Compares TComponent pointers, so the departing object needs no cast to TWinControl.
    if (operation == TOperation::opRemove && component != nullptr && component == FActiveComponent) {
        // Cleared directly, since StoreActiveControl would call RemoveFreeNotification for the
        // component that is going away.
        FActiveControl = nullptr;
        FActiveComponent = nullptr;
    }
}

void TCustomForm::StoreActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    // The old registration is dropped before the fields move on, as FActiveComponent is the only
    // record of whom to unregister.
    if (FActiveComponent != nullptr)
        RemoveFreeNotification(FActiveComponent);
    FActiveControl = control;
    FActiveComponent = control;
    if (FActiveComponent != nullptr)
        FreeNotification(FActiveComponent);
}
