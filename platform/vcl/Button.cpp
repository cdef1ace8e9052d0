/*
 * Keeps a button's state in the model and mirrors it to the toolkit peer when there is one.
 * Default and Cancel may be set before a peer exists: the setters store the value, and
 * InitializePeer passes it on later. Click sets the form's result first and then runs the handler.
 */
#include "platform/vcl/Button.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/ButtonPeer.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WidgetSet.h"

BRELT_DEFINE_CLASS(TButton, TWinControl,
                   builder.Creatable()
                       .Property<std::string, std::string>("Caption", &TButton::Caption, &TButton::SetCaption)
                       .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
                       .Property("Default", &TButton::Default, &TButton::SetDefault)
                       .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, TypeInfoModalResult())
                       .Property("OnClick", &TButton::OnClick, &TButton::SetOnClick))

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool isDefault) {
    FDefault = isDefault;
    // Without a peer the stored flag is enough, as InitializePeer sends it once the peer is there.
    if (auto* peer = PeerAs<TButtonPeer>())
        peer->SetDefault(FDefault);
}

void TButton::SetCancel(bool cancel) {
    FCancel = cancel;
    if (auto* peer = PeerAs<TButtonPeer>())
        peer->SetCancel(FCancel);
}

void TButton::Click() {
    // Done before the handler runs, so OnClick can still change the form's result. A button
    // without a parent form skips this step.
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm(this))
            form->SetModalResult(FModalResult);
    TNotifyEvent handler = FOnClick; // the handler may free the button
    handler(this);
}

std::unique_ptr<TControlPeer> TButton::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    // A button's peer is created inside a parent's peer, which is dereferenced below, so null
    // raises here.
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateButtonPeer(*this, *parent);
}

void TButton::InitializePeer() {
    TWinControl::InitializePeer();
    // Sends the flags unconditionally, false included, so the new peer matches the model.
    auto* peer = PeerAs<TButtonPeer>();
    peer->SetDefault(FDefault);
    peer->SetCancel(FCancel);
}
