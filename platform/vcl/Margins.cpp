/*
 * Publishes the four sides of margins and of padding as properties and copies one set of sides to
 * another. TPadding adds no fields: it inherits accessors and range from TMargins and redeclares
 * just the defaults.
 */
#include "platform/vcl/Margins.h"

#include "platform/classes/ClassBuilder.h"

#include <climits>

namespace {

// TMarginSize: no margin is negative.
const TTypeInfo* MarginSize() { return TypeInfoIntegerRange(0, INT_MAX); }

} // namespace

// The defaults here must equal what the constructors set: 3 a side for TMargins, 0 for TPadding.
// Change both together, or the declared default and a new object's value disagree.
BRELT_DEFINE_CLASS(TMargins, TPersistent,
                   builder.Creatable()
                       .Property("Left", &TMargins::Left, &TMargins::SetLeft, MarginSize())
                       .Default(3)
                       .Property("Top", &TMargins::Top, &TMargins::SetTop, MarginSize())
                       .Default(3)
                       .Property("Right", &TMargins::Right, &TMargins::SetRight, MarginSize())
                       .Default(3)
                       .Property("Bottom", &TMargins::Bottom, &TMargins::SetBottom, MarginSize())
                       .Default(3)
                       .FullyModelled())

BRELT_DEFINE_CLASS(TPadding, TMargins,
                   builder.Creatable()
                       .Redeclare("Left")
                       .Default(0)
                       .Redeclare("Top")
                       .Default(0)
                       .Redeclare("Right")
                       .Default(0)
                       .Redeclare("Bottom")
                       .Default(0)
                       .FullyModelled())

void TMargins::Assign(const TPersistent& source) {
    // The cast also accepts a TPadding, which is a TMargins, so padding can be copied into margins
    // and the other way round.
    const auto* margins = dynamic_cast<const TMargins*>(&source);
    if (margins == nullptr) {
        // Any other kind of source is left to the base class, and the four sides here stay
        // untouched.
        TPersistent::Assign(source);
        return;
    }
    FLeft = margins->FLeft;
    FTop = margins->FTop;
    FRight = margins->FRight;
    FBottom = margins->FBottom;
}
