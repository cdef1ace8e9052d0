/*
 * Models a push button and mirrors its Default and Cancel flags to a toolkit peer. The fields hold
 * the state whether or not a peer exists: the setters store first and then tell a peer that is
 * there, and InitializePeer hands the stored values to one created later. Click passes the modal
 * result to the parent form and then calls the handler. The image lists and the menu are
 * references to other components, set and dropped through shared helpers.
 */
#include "platform/vcl/Button.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/classes/ComponentReference.h"
#include "platform/vcl/ButtonPeer.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WidgetSet.h"

BRELT_ENUM_TYPEINFO(TButtonStyle, "bsPushButton", "bsCommandLink", "bsSplitButton")
BRELT_ENUM_TYPEINFO(TImageAlignment, "iaLeft", "iaRight", "iaTop", "iaBottom", "iaCenter")

BRELT_DEFINE_CLASS(TButton, TWinControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .Property<std::string, std::string>("Caption", &TButton::Caption, &TButton::SetCaption)
                       .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
                       .Default(false)
                       .DataProperty("CommandLinkHint", &TButton::FCommandLinkHint)
                       .Property("Default", &TButton::Default, &TButton::SetDefault)
                       .Default(false)
                       .DataProperty("DisabledImageIndex", &TButton::FDisabledImageIndex)
                       .Default(-1)
                       .Property("DisabledImages", &TButton::DisabledImages, &TButton::SetDisabledImages)
                       .Property("DropDownMenu", &TButton::DropDownMenu, &TButton::SetDropDownMenu)
                       .DataProperty("ElevationRequired", &TButton::FElevationRequired)
                       .Default(false)
                       .DataProperty("HotImageIndex", &TButton::FHotImageIndex)
                       .Default(-1)
                       .DataProperty("ImageAlignment", &TButton::FImageAlignment)
                       .Default(iaLeft)
                       .DataProperty("ImageIndex", &TButton::FImageIndex)
                       .Default(-1)
                       .ReadOnlyProperty("ImageMargins", &TButton::ImageMargins)
                       .Property("Images", &TButton::Images, &TButton::SetImages)
                       .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, TypeInfoModalResult())
                       .Default(mrNone)
                       .DataProperty("PressedImageIndex", &TButton::FPressedImageIndex)
                       .Default(-1)
                       .DataProperty("SelectedImageIndex", &TButton::FSelectedImageIndex)
                       .Default(-1)
                       .DataProperty("Style", &TButton::FStyle)
                       .Default(bsPushButton)
                       .DataProperty("WordWrap", &TButton::FWordWrap)
                       .Default(false)
                       .Property("OnClick", &TButton::OnClick, &TButton::SetOnClick)
                       .Event("OnDropDownClick", &TButton::FEvents)
                       .FullyModelled())

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    // Agrees with the default of true that the class description redeclares for TabStop; change
    // the two together.
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::SetImages(TCustomImageList* images) { SetReference(*this, FImages, images); }

void TButton::SetDisabledImages(TCustomImageList* images) { SetReference(*this, FDisabledImages, images); }

void TButton::SetDropDownMenu(TPopupMenu* menu) { SetReference(*this, FDropDownMenu, menu); }

// Each field set through SetReference has its DropReference here, so a new reference property
// needs a line in both places. The base class sees every operation, the fields below only
// removals.
void TButton::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation != TOperation::opRemove)
        return;
    DropReference(FImages, component);
    DropReference(FDisabledImages, component);
    DropReference(FDropDownMenu, component);
}

// Without a peer the flag is just kept, and InitializePeer passes it on later.
void TButton::SetDefault(bool isDefault) {
    FDefault = isDefault;
    if (auto* peer = PeerAs<TButtonPeer>())
        peer->SetDefault(FDefault);
}

void TButton::SetCancel(bool cancel) {
    FCancel = cancel;
    if (auto* peer = PeerAs<TButtonPeer>())
        peer->SetCancel(FCancel);
}

// The form gets its result before the handler runs, so the handler can read it or set another. A
// button with mrNone leaves the form's result alone, and one without a parent form only calls the
// handler.
void TButton::Click() {
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(FModalResult);
    // The local copy also outlives an assignment to OnClick made from inside the handler. Nothing
    // after the call may touch a member.
    TNotifyEvent handler = FOnClick; // the handler may free the button
    handler(this);
}

std::unique_ptr<TControlPeer> TButton::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    // Checked before parent is dereferenced below; the message names the control so that it can be
    // found.
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateButtonPeer(*this, *parent);
}

// Needs the peer to exist already and to be a TButtonPeer, since the pointer is used without a
// test. A further property that the peer shows must be sent here as well as from its setter.
void TButton::InitializePeer() {
    TWinControl::InitializePeer();
    auto* peer = PeerAs<TButtonPeer>();
    peer->SetDefault(FDefault);
    peer->SetCancel(FCancel);
}
