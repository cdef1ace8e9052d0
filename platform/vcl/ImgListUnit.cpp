/*
 * Ties TImageList to its unit's initialization and finalization; the base TCustomImageList is not
 * in the list.
 */
#include "platform/vcl/ImgListUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/ImageList.h"

namespace {

TUnitClasses Unit([] { return std::vector<TClass>{TImageList::StaticClass()}; });

} // namespace

void ImgListInitialization() { Unit.Initialize(); }

void ImgListFinalization() { Unit.Finalize(); }
