/*
 * Keeps the page control, tab sheet, status bar, tool bar and tool button classes in one
 * file-local TUnitClasses, to which both functions below forward.
 */
#include "platform/vcl/ComCtrlsUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/ToolBar.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TPageControl::StaticClass(), TTabSheet::StaticClass(), TStatusBar::StaticClass(),
                               TToolBar::StaticClass(), TToolButton::StaticClass()};
});

} // namespace

void ComCtrlsInitialization() { Unit.Initialize(); }

void ComCtrlsFinalization() { Unit.Finalize(); }
