/*
 * Publishes the lines, scroll bars and key and wrapping options of a multi-line edit, and gives a
 * new one its starting size of 185 by 89.
 */
#include "platform/vcl/Memo.h"

#include "platform/classes/ClassBuilder.h"

// Lines has no setter: the list object is filled in place, not replaced. The other defaults match
// the initializers in the header.
BRELT_DEFINE_CLASS(TMemo, TCustomEdit,
                   builder.Creatable()
                       .ReadOnlyProperty("Lines", &TMemo::LinesObject)
                       .DataProperty("ScrollBars", &TMemo::FScrollBars)
                       .Default(ssNone)
                       .DataProperty("WantReturns", &TMemo::FWantReturns)
                       .Default(true)
                       .DataProperty("WantTabs", &TMemo::FWantTabs)
                       .Default(false)
                       .DataProperty("WordWrap", &TMemo::FWordWrap)
                       .Default(true)
                       .FullyModelled())

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 185, 89); }
