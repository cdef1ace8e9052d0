/*
 * Ties the form, frame and scroll box classes to the unit's initialization and finalization calls,
 * which both act on one shared TUnitClasses object.
 */
#include "platform/vcl/FormsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Frame.h"
#include "platform/vcl/ScrollBox.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TCustomForm::StaticClass(), TForm::StaticClass(), TFrame::StaticClass(),
                               TScrollBox::StaticClass()};
});

} // namespace

void FormsInitialization() { Unit.Initialize(); }

void FormsFinalization() { Unit.Finalize(); }
