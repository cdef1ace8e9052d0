#include "host/dialog/DialogButton.h"

#include "platform/designide/SelectionProperties.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

void PressDialogButton(const IDesignerRef& designer, TComponent& component, const std::string& property) {
    TInspector inspector(designer);
    inspector.Select({&component});
    inspector.PressDialogButton(property);
}

TMemorySession::TMemorySession() { MemoryWidgetSet().Reset(); }

TMemorySession::~TMemorySession() { MemoryWidgetSet().Reset(); }
