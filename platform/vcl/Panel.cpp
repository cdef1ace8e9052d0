/*
 * Publishes the panel's properties and gives a new panel its starting look. Several inherited
 * properties get defaults of their own here, and the constructor sets the same values on the
 * object. The panel's own fields take theirs from the initializers in the header.
 */
#include "platform/vcl/Panel.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

// Each Default after a Redeclare has a partner in the constructor below, and each one after a
// DataProperty an initializer in the header. Change a default in both places.
BRELT_DEFINE_CLASS(TPanel, TWinControl,
                   builder.Creatable()
                       .Redeclare("Color")
                       .Default(clBtnFace)
                       .Redeclare("ParentColor")
                       .Default(false)
                       .Redeclare("ParentBackground")
                       .Default(true)
                       .Redeclare("BevelInner")
                       .Default(bvNone)
                       .Redeclare("BevelOuter")
                       .Default(bvRaised)
                       .Redeclare("UseDockManager")
                       .Default(true)
                       .DataProperty("Alignment", &TPanel::FAlignment)
                       .Default(taCenter)
                       .DataProperty("AutoSize", &TPanel::FAutoSize)
                       .Default(false)
                       .DataProperty("BorderStyle", &TPanel::FBorderStyle, TypeInfoBorderStyle())
                       .Default(bsNone)
                       .DataProperty("BorderWidth", &TPanel::FBorderWidth, TypeInfoIntegerRange(0, INT_MAX))
                       .Default(0)
                       .Property<std::string, std::string>("Caption", &TPanel::Caption, &TPanel::SetCaption)
                       .DataProperty("FullRepaint", &TPanel::FFullRepaint)
                       .Default(true)
                       .DataProperty("Locked", &TPanel::FLocked)
                       .Default(false)
                       .DataProperty("ShowCaption", &TPanel::FShowCaption)
                       .Default(true)
                       .DataProperty("VerticalAlignment", &TPanel::FVerticalAlignment)
                       .Default(taVerticalCenter)
                       .FullyModelled())

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    // These settings live in the base class, so no initializer here can reach them; the
    // constructor has to bring them to the defaults redeclared above.
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentBackground(true);
    // Raised outside and flat inside, matching the redeclared BevelInner and BevelOuter.
    FBevelInner = bvNone;
    FBevelOuter = bvRaised;
    FUseDockManager = true;
    // At the origin, 185 wide and 41 high, until a module or an alignment gives other bounds.
    SetBounds(0, 0, 185, 41);
}
