/*
 * Drives an inspector over one selected component, resets the memory widget set at both ends of a
 * session, and answers a message by a fixed preference among its buttons.
 */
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

TMsgDlgBtn ContinuingAnswer(const TMessageDialogRecord& record) {
    for (TMsgDlgBtn b : {mbYes, mbYesToAll, mbOK, mbAll, mbIgnore})
        if (record.Buttons.Contains(b))
            return b;
    // Else the first one offered in enum order, passing over Help.
    for (int b = mbYes; b <= mbClose; ++b)
        if (record.Buttons.Contains(static_cast<TMsgDlgBtn>(b)) && b != mbHelp)
            return static_cast<TMsgDlgBtn>(b);
    // Help alone, or no button, gets mbOK.
    return mbOK;
}
