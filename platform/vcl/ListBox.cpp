/*
 * Describes the list box's published properties and events and sets what a new list box starts
 * with. Most properties are bound directly to fields, but ItemIndex goes through its setter, so
 * reading it in runs that code; its default of -1 lies below the first index, 0. Items is
 * read-only as an object, so its content is changed in place rather than replaced. The events
 * share one table, FEvents.
 */
#include "platform/vcl/ListBox.h"

#include "platform/classes/ClassBuilder.h"

// The strings have to stay in the order of the enumerators of TListBoxStyle.
BRELT_ENUM_TYPEINFO(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual",
                    "lbVirtualOwnerDraw")

BRELT_DEFINE_CLASS(TListBox, TWinControl,
                   builder.Creatable()
                       .Redeclare("TabStop")
                       .Default(true)
                       .Redeclare("ParentColor")
                       .Default(false)
                       .DataProperty("Style", &TListBox::FStyle)
                       .Default(lbStandard)
                       .DataProperty("AutoComplete", &TListBox::FAutoComplete)
                       .Default(true)
                       .DataProperty("BorderStyle", &TListBox::FBorderStyle, TypeInfoBorderStyle())
                       .Default(bsSingle)
                       .DataProperty("Columns", &TListBox::FColumns)
                       .Default(0)
                       .DataProperty("ExtendedSelect", &TListBox::FExtendedSelect)
                       .Default(true)
                       .DataProperty("IntegralHeight", &TListBox::FIntegralHeight)
                       .Default(false)
                       // Written by some versions for every style, by others for owner-drawn ones only.
                       .DataProperty("ItemHeight", &TListBox::FItemHeight)
                       .DefaultUnknown()
                       .Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex)
                       .Default(-1)
                       .ReadOnlyProperty("Items", &TListBox::ItemsObject)
                       .DataProperty("MultiSelect", &TListBox::FMultiSelect)
                       .Default(false)
                       .DataProperty("ScrollWidth", &TListBox::FScrollWidth)
                       .Default(0)
                       .DataProperty("Sorted", &TListBox::FSorted)
                       .Default(false)
                       .DataProperty("TabWidth", &TListBox::FTabWidth)
                       .Default(0)
                       .Event("OnData", &TListBox::FEvents, "TLBGetDataEvent")
                       .Event("OnDrawItem", &TListBox::FEvents, "TDrawItemEvent")
                       .Event("OnMeasureItem", &TListBox::FEvents, "TMeasureItemEvent")
                       .FullyModelled())

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    // TabStop and ParentColor are inherited, so the defaults redeclared above, true and false, are
    // set here by hand; the two places have to change together.
    SetTabStop(true);
    SetParentColor(false);
    SetBounds(0, 0, 121, 97);
}
