/*
 * Defines the group box class with its Caption property, sets its starting state and has the
 * widget set create its peer inside the parent's.
 */
#include "platform/vcl/GroupBox.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/GroupBoxPeer.h"
#include "platform/vcl/WidgetSet.h"

BRELT_DEFINE_CLASS(TGroupBox, TWinControl,
                   builder.Creatable().Property<std::string, std::string>("Caption", &TGroupBox::Caption,
                                                                          &TGroupBox::SetCaption))

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(false);
    // Takes the parent's colour, so the box blends into its surroundings.
    SetParentColor(true);
    SetBounds(0, 0, 185, 105);
}

std::unique_ptr<TControlPeer> TGroupBox::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    // Tested first because the parent peer is dereferenced below.
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateGroupBoxPeer(*this, *parent);
}
