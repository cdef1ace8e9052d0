/*
 * Keeps a label's state in its own fields and mirrors it to a toolkit peer when there is one. A
 * setter stores the value first and then passes it on, while InitializePeer replays the stored
 * values, so that what was set before the peer existed is not lost. The focus control is a
 * borrowed pointer, guarded by a free notification that SetFocusControl asks for and Notification
 * answers.
 */
#include "platform/vcl/Label.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/LabelPeer.h"
#include "platform/vcl/WidgetSet.h"
#include "platform/vcl/WinControl.h"

BRELT_ENUM_TYPEINFO(TTextLayout, "tlTop", "tlCenter", "tlBottom")
BRELT_ENUM_TYPEINFO(TEllipsisPosition, "epNone", "epPathEllipsis", "epEndEllipsis", "epWordEllipsis")

BRELT_DEFINE_CLASS(TLabel, TGraphicControl,
                   builder.Creatable()
                       .Property<std::string, std::string>("Caption", &TLabel::Caption, &TLabel::SetCaption)
                       .Property("Alignment", &TLabel::Alignment, &TLabel::SetAlignment)
                       .Default(taLeftJustify)
                       .Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
                       .Default(true)
                       .DataProperty("EllipsisPosition", &TLabel::FEllipsisPosition)
                       .Default(epNone)
                       .Property("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
                       .DataProperty("GlowSize", &TLabel::FGlowSize)
                       .Default(0)
                       .Property("Layout", &TLabel::Layout, &TLabel::SetLayout)
                       .Default(tlTop)
                       .DataProperty("ShowAccelChar", &TLabel::FShowAccelChar)
                       .Default(true)
                       .Property("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
                       .Default(false)
                       .Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
                       .Default(false)
                       .FullyModelled())

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment alignment) {
    FAlignment = alignment;
    // Without a peer the stored value is enough, since InitializePeer hands it over later; the
    // other setters rely on the same.
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetAlignment(FAlignment);
}

void TLabel::SetLayout(TTextLayout layout) {
    FLayout = layout;
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetLayout(FLayout);
}

void TLabel::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetAutoSize(FAutoSize);
}

void TLabel::SetTransparent(bool transparent) {
    FTransparent = transparent;
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetTransparent(FTransparent);
}

void TLabel::SetWordWrap(bool wordWrap) {
    FWordWrap = wordWrap;
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetWordWrap(FWordWrap);
}

void TLabel::SetFocusControl(TWinControl* control) {
    // Setting the same control again must not ask for a second notification.
    if (control == FFocusControl)
        return;
    // The old control is released before the field is overwritten, as its pointer is needed for
    // the call.
    if (FFocusControl != nullptr)
        RemoveFreeNotification(FFocusControl);
    FFocusControl = control;
    // Kept as a base pointer so that Notification can compare it without converting a TWinControl
    // pointer while that control is being destroyed.
    FFocusComponent = control;
    if (FFocusControl != nullptr)
        FreeNotification(FFocusControl);
    if (auto* peer = PeerAs<TLabelPeer>())
        peer->SetFocusControl(FFocusControl);
}

std::unique_ptr<TControlPeer> TLabel::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    // A label is drawn on its parent, so the peer cannot be made without one, and the null pointer
    // must not reach the dereference below.
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateLabelPeer(*this, *parent);
}

void TLabel::InitializePeer() {
    TGraphicControl::InitializePeer();
    // The peer is used without a null test, so this may run only once the label has a label peer.
    // A new property that is passed to the peer needs a line here as well as in its setter.
    auto* peer = PeerAs<TLabelPeer>();
    peer->SetAlignment(FAlignment);
    peer->SetLayout(FLayout);
    peer->SetAutoSize(FAutoSize);
    peer->SetTransparent(FTransparent);
    peer->SetWordWrap(FWordWrap);
    peer->SetFocusControl(FFocusControl);
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    // The null test matters because a label without a focus control holds null here, which would
    // otherwise match a null component.
    if (operation == TOperation::opRemove && component == FFocusComponent && component != nullptr) {
        FFocusControl = nullptr;
        FFocusComponent = nullptr;
        // The peer is told too, so that it does not go on pointing the accelerator at a control
        // that is gone.
        if (auto* peer = PeerAs<TLabelPeer>())
            peer->SetFocusControl(nullptr);
    }
}
