/*
 * Publishes what a radio group adds to a group box: its lines, columns, wrapping and chosen index.
 */
#include "platform/vcl/RadioGroup.h"

#include "platform/classes/ClassBuilder.h"

// Items has no setter, so its list is filled in place. ItemIndex starts at -1, before the first
// line's 0.
BRELT_DEFINE_CLASS(TRadioGroup, TGroupBox,
                   builder.Creatable()
                       .DataProperty("Columns", &TRadioGroup::FColumns)
                       .Default(1)
                       .DataProperty("ItemIndex", &TRadioGroup::FItemIndex)
                       .Default(-1)
                       .ReadOnlyProperty("Items", &TRadioGroup::ItemsObject)
                       .DataProperty("WordWrap", &TRadioGroup::FWordWrap)
                       .Default(false)
                       .FullyModelled())
