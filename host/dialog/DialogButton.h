#pragma once
// Pressing a property's dialog button as the object inspector does, in an inspector over the
// designer given: the module's own, or one that keeps the module untouched. And the memory
// backend's queues, observer and chooser cleared around every dialog the host drives, and the
// answer the host gives a question when it means to go on.
#include "platform/classes/Component.h"
#include "platform/designide/Designer.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <string>

// Raises EInspectorError when the property is not offered or its editor has no dialog.
void PressDialogButton(const IDesignerRef& designer, TComponent& component, const std::string& property);

struct TMemorySession {
    TMemorySession();
    ~TMemorySession();
    TMemorySession(const TMemorySession&) = delete;
    TMemorySession& operator=(const TMemorySession&) = delete;
};

// The answer a person gives who means to go on: yes, OK, ignore; else whatever ends the
// question.
TMsgDlgBtn ContinuingAnswer(const TMessageDialogRecord& record);
