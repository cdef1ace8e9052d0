/*
 * Describes the status bar, its panels and their collection to the class system. Each panel is a
 * collection item with its fields published; the bar holds the collection and exposes it
 * read-only, so panels are changed inside it and the collection is not swapped. A panel's BiDiMode
 * and the bar's Font are stored by condition, through predicates in the header, not by comparison
 * with a default. The bar also gives Align and ParentFont defaults of its own, which its
 * constructor must match.
 */
#include "platform/vcl/StatusBar.h"

#include "platform/classes/ClassBuilder.h"

// Names follow the header's enumerators by position, so pbNone is 0, pbLowered 1 and pbRaised 2.
BRELT_ENUM_TYPEINFO(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
BRELT_ENUM_TYPEINFO(TStatusPanelStyle, "psText", "psOwnerDraw")

BRELT_DEFINE_CLASS(TStatusPanel, TCollectionItem,
                   builder.Creatable()
                       .DataProperty("Alignment", &TStatusPanel::FAlignment)
                       .Default(taLeftJustify)
                       .DataProperty("Bevel", &TStatusPanel::FBevel)
                       .Default(pbLowered)
                       .DataProperty("BiDiMode", &TStatusPanel::FBiDiMode)
                       .Stored(&TStatusPanel::IsBiDiModeStored)
                       .DataProperty("ParentBiDiMode", &TStatusPanel::FParentBiDiMode)
                       .Default(true)
                       .DataProperty("Style", &TStatusPanel::FStyle)
                       .Default(psText)
                       .DataProperty("Text", &TStatusPanel::FText)
                       // Written whatever it is, as the environment writes it.
                       .DataProperty("Width", &TStatusPanel::FWidth)
                       .NoDefault()
                       .FullyModelled())

BRELT_DEFINE_CLASS(TStatusPanels, TCollection, (void)builder)

BRELT_DEFINE_CLASS(TStatusBar, TWinControl,
                   builder
                       .Creatable()
                       // A status bar takes no focus, and its modules say no tab order.
                       .Unpublish("TabOrder")
                       .Unpublish("TabStop")
                       .Redeclare("Align")
                       .Default(alBottom)
                       .Redeclare("ParentFont")
                       .Default(false)
                       .Redeclare("Font")
                       .Stored(&TStatusBar::IsStatusFontStored)
                       .DataProperty("AutoHint", &TStatusBar::FAutoHint)
                       .Default(false)
                       .ReadOnlyProperty("Panels", &TStatusBar::Panels)
                       .DataProperty("SimplePanel", &TStatusBar::FSimplePanel)
                       .Default(false)
                       .DataProperty("SimpleText", &TStatusBar::FSimpleText)
                       .DataProperty("SizeGrip", &TStatusBar::FSizeGrip)
                       .Default(true)
                       .DataProperty("UseSystemFont", &TStatusBar::FUseSystemFont)
                       .Default(true)
                       .Event("OnCreatePanelClass", &TStatusBar::FEvents, "TSBCreatePanelClassEvent")
                       .Event("OnDrawPanel", &TStatusBar::FEvents, "TDrawPanelEvent")
                       .Event("OnHint", &TStatusBar::FEvents)
                       .FullyModelled())

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
    // ParentFont and Align are state of the base class, so the redeclared defaults have to be set
    // by hand. A module normally leaves out a property that equals its default; if a new bar
    // started with other values, loading such a module would give the wrong font or alignment.
    SetParentFont(false);
    SetAlign(alBottom);
    SetBounds(0, 0, 200, 19);
}
