/*
 * Publishes the group box's properties and has the widget set make its peer, which needs a parent
 * peer to sit in.
 */
#include "platform/vcl/GroupBox.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/vcl/GroupBoxPeer.h"
#include "platform/vcl/WidgetSet.h"

// HeaderFont is stored only while DefaultHeaderFont is false, so with the starting value of true
// the font is left out.
BRELT_DEFINE_CLASS(TGroupBox, TWinControl,
                   builder.Creatable()
                       .Redeclare("ParentBackground")
                       .Default(true)
                       .Property<std::string, std::string>("Caption", &TGroupBox::Caption, &TGroupBox::SetCaption)
                       .DataProperty("DefaultHeaderFont", &TGroupBox::FDefaultHeaderFont)
                       .Default(true)
                       .ReadOnlyProperty("HeaderFont", &TGroupBox::HeaderFont)
                       .Stored(&TGroupBox::IsHeaderFontStored)
                       .DataProperty("ShowFrame", &TGroupBox::FShowFrame)
                       .Default(true)
                       .FullyModelled())

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
    SetParentBackground(true);
    SetBounds(0, 0, 185, 105);
}

std::unique_ptr<TControlPeer> TGroupBox::CreatePeer(TWidgetSet& widgetSet, TWinControlPeer* parent) {
    // The parent is dereferenced below, so a null one has to be stopped here, with the control's
    // name in the error.
    if (parent == nullptr)
        throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    return widgetSet.CreateGroupBoxPeer(*this, *parent);
}
