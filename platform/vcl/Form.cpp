/*
 * Keeps a form's state and mirrors it to a TFormPeer once there is one. Setters store first and
 * then push, so values set earlier wait for InitializePeer, and the active control waits for
 * ChildPeersCreated. Becoming visible creates the peer, except during loading, when
 * AfterConstruction does it afterwards. ShowModal, SetModalResult and Close work together through
 * FModal and FModalResult, while StoreActiveControl keeps the active control and its free
 * notification in step.
 */
#include "platform/vcl/Form.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/FormPeer.h"
#include "platform/vcl/WidgetSet.h"

BRELT_ENUM_TYPEINFO(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin")
BRELT_ENUM_TYPEINFO(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                    "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")

BRELT_DEFINE_CLASS(TCustomForm, TWinControl,
                   builder
                       .Property<std::string, std::string>("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
                       .Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
                       .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle)
                       .Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight)
                       .Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth)
                       .Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
                       .Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch)
                       .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition)
                       .Property("TextHeight", &TCustomForm::TextHeight, &TCustomForm::SetTextHeight)
                       .Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose)
                       .Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate)
                       .Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow))

BRELT_DEFINE_CLASS(TForm, TCustomForm, builder.Creatable())

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    // A form starts hidden; ShowModal refuses one that is visible already.
    SetVisible(false);
    SetTabStop(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 640, 480);
}

TCustomForm::~TCustomForm() {
    // The controls go away after this part: they must not tell it.
    if (FActiveComponent != nullptr)
        RemoveFreeNotification(FActiveComponent);
    FActiveControl = nullptr;
    FActiveComponent = nullptr;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    FBorderStyle = style;
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetBorderStyle(FBorderStyle);
}

void TCustomForm::SetPosition(TPosition position) {
    FPosition = position;
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetPosition(FPosition);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    // These checks are skipped while loading, when the control may not have its final parent or
    // state yet.
    if (control != nullptr && !IsLoading()) {
        if (GetParentForm(control) != this)
            throw EInvalidOperation("Control " + control->Name() + " is not on form " + Name());
        if (Visible() && !control->CanFocus())
            throw EInvalidOperation("Cannot focus a disabled or invisible window (" + control->Name() + ")");
    }
    StoreActiveControl(control);
    if (auto* peer = PeerAs<TFormPeer>())
        peer->SetActiveControl(FActiveControl);
}

void TCustomForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    // Only a result other than mrNone wakes the loop; setting mrNone just clears an earlier
    // result.
    if (FModal && FModalResult != mrNone)
        if (auto* peer = PeerAs<TFormPeer>())
            peer->EndModal();
}

int TCustomForm::ShowModal() {
    if (FModal || Visible())
        throw EInvalidOperation("Cannot make a visible window modal (" + Name() + ")");
    // Cleared before Show, so that a result left from an earlier run cannot end this one.
    FModalResult = mrNone;
    FModal = true;
    try {
        Show();
        // Fetched after Show, because becoming visible is what creates the peer.
        auto* peer = PeerAs<TFormPeer>();
        if (peer == nullptr)
            throw EInvalidOperation("Form " + Name() + " has no peer to run a modal loop");
        // A handler run by Show, such as OnShow, may have set a result already; the loop is then
        // not entered.
        if (FModalResult == mrNone)
            peer->ShowModal();
    } catch (...) {
        FModal = false;
        FModalResult = mrNone;
        Hide();
        throw;
    }
    FModal = false;
    Hide();
    return FModalResult;
}

void TCustomForm::Close() {
    // A copy is called, so the handler may assign a new OnClose while it runs.
    TNotifyEvent handler = FOnClose;
    handler(this);
    if (FModal) {
        // A result set by the OnClose handler is kept: after mrOk the form returns mrOk, not
        // mrCancel.
        if (FModalResult == mrNone)
            SetModalResult(mrCancel);
    } else {
        Hide();
    }
}

void TCustomForm::AfterConstruction() {
    TNotifyEvent handler = FOnCreate;
    handler(this);
    // True for a form made visible while loading, when VisibleChanging created no peer and
    // VisibleChanged skipped OnShow. If the OnCreate handler has shown the form, the handle exists
    // and OnShow is not fired again.
    if (Visible() && !HandleAllocated()) {
        HandleNeeded(); // pushes Visible with the rest
        VisibleChanged();
    }
}

// Stores only: the focus has already moved in the toolkit, so nothing is pushed back to the peer.
void TCustomForm::PeerFocusChanged(TWinControl* control) { StoreActiveControl(control); }

void TCustomForm::SetParent(TWinControl* parent) {
    if (parent != nullptr)
        throw EInvalidOperation("Form " + Name() + " cannot be placed in another control");
}

void TCustomForm::ControlRemoved(TWinControl* control) {
    // Walks up from the active control, so removing a group box also clears an active control
    // nested inside it. This needs the parent links below the removed control to be still intact.
    for (TControl* c = FActiveControl; c != nullptr; c = c->Parent())
        if (c == control) {
            StoreActiveControl(nullptr);
            return;
        }
}

std::unique_ptr<TControlPeer> TCustomForm::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer*) {
    return widgetSet.CreateFormPeer(*this);
}

// Sends what was set before the peer existed. The active control is left out, as the children's
// peers come later.
void TCustomForm::InitializePeer() {
    TWinControl::InitializePeer();
    auto* peer = PeerAs<TFormPeer>();
    peer->SetBorderStyle(FBorderStyle);
    peer->SetPosition(FPosition);
}

void TCustomForm::ChildPeersCreated() { PeerAs<TFormPeer>()->SetActiveControl(FActiveControl); }

void TCustomForm::VisibleChanging(bool visible) {
    if (visible && !IsLoading())
        HandleNeeded();
}

void TCustomForm::VisibleChanged() {
    if (Visible() && HandleAllocated()) {
        TNotifyEvent handler = FOnShow;
        handler(this);
    }
}

// Compares TComponent pointers, so a component that is being destroyed need not be cast to
// TWinControl. The fields are cleared directly, without going through StoreActiveControl, which
// would call RemoveFreeNotification on it.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == TOperation::opRemove && component != nullptr && component == FActiveComponent) {
        FActiveControl = nullptr;
        FActiveComponent = nullptr;
    }
}

void TCustomForm::StoreActiveControl(TWinControl* control) {
    if (control == FActiveControl)
        return;
    // The old registration is dropped before the new one is made, so the form watches only its
    // current active control.
    if (FActiveComponent != nullptr)
        RemoveFreeNotification(FActiveComponent);
    FActiveControl = control;
    FActiveComponent = control;
    if (FActiveComponent != nullptr)
        FreeNotification(FActiveComponent);
}
