/*
 * Ties the classes of the included component headers to one shared TUnitClasses object, to which
 * the initialization and finalization functions both forward, so the two calls work on the same
 * registration state.
 */
#include "platform/vcl/ExtCtrlsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/RadioGroup.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/Timer.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TPanel::StaticClass(),    TBevel::StaticClass(), TImage::StaticClass(),
                               TSplitter::StaticClass(), TTimer::StaticClass(), TRadioGroup::StaticClass()};
});

} // namespace

void ExtCtrlsInitialization() { Unit.Initialize(); }

void ExtCtrlsFinalization() { Unit.Finalize(); }
