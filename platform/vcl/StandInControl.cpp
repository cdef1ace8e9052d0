/*
 * Describes a control that keeps the name of its unknown class and accepts only windowed parents.
 */
#include "platform/vcl/StandInControl.h"

#include "platform/classes/ClassBuilder.h"

BRELT_DEFINE_CLASS(TStandInControl, TWinControl, (void)builder)

TStandInControl::TStandInControl(TComponent* owner, std::string className)
    : TWinControl(owner), FClassName(std::move(className)) {}

void TStandInControl::SetParentComponent(TComponent* parent) {
    // Null or any other kind of component leaves the parent as it is.
    if (auto* window = dynamic_cast<TWinControl*>(parent))
        SetParent(window);
}
