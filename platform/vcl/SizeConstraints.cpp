/*
 * Keeps a width or height within optional bounds, publishes the four bounds as properties and
 * copies them from one object to another. Both directions share one helper, each with its own pair
 * of bounds.
 */
#include "platform/vcl/SizeConstraints.h"

#include "platform/classes/ClassBuilder.h"

#include <algorithm>
#include <climits>

namespace {

// TConstraintSize: no bound is negative.
const TTypeInfo* ConstraintSize() { return TypeInfoIntegerRange(0, INT_MAX); }

int Constrain(int value, int least, int most) {
    // A greatest size of 0 means no bound, so it must not reach std::min, which would turn every
    // positive size into 0.
    if (most > 0)
        value = std::min(value, most);
    // The least size is applied last and so wins a conflict: 50 with least 80 and most 60 stays 50
    // above, then becomes 80.
    return std::max(value, least);
}

} // namespace

BRELT_DEFINE_CLASS(
    TSizeConstraints, TPersistent,
    builder.Creatable()
        .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, ConstraintSize())
        .Default(0)
        .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, ConstraintSize())
        .Default(0)
        .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, ConstraintSize())
        .Default(0)
        .Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, ConstraintSize())
        .Default(0)
        .FullyModelled())

int TSizeConstraints::ConstrainWidth(int width) const { return Constrain(width, FMinWidth, FMaxWidth); }

int TSizeConstraints::ConstrainHeight(int height) const { return Constrain(height, FMinHeight, FMaxHeight); }

void TSizeConstraints::Assign(const TPersistent& source) {
    const auto* constraints = dynamic_cast<const TSizeConstraints*>(&source);
    // A source of another class has no bounds to copy, so the base decides what to do with it.
    if (constraints == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    FMaxHeight = constraints->FMaxHeight;
    FMaxWidth = constraints->FMaxWidth;
    FMinHeight = constraints->FMinHeight;
    FMinWidth = constraints->FMinWidth;
}
