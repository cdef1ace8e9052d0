#include "host/dialog/UntouchedCommit.h"

#include "host/dialog/DialogButton.h"
#include "host/dialog/DialogLayout.h"
#include "host/dialog/EditSession.h"
#include "platform/vcl/memory/MemoryDriver.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

bool CommitUntouched(TModuleDocument& document, const TPropertyPath& path) {
    RequireDialogEditor(document, path);
    const TDialogLayout& layout = DialogLayoutOf(document, path);
    TComponent& component = *document.FindComponent(path.Component);
    const int before = document.Designer()->ModifiedCount();
    {
        TMemorySession memory;
        MemoryWidgetSet().ChooseAnswer = ContinuingAnswer;
        const std::string button = layout.CommitButton;
        if (!button.empty())
            MemoryWidgetSet().Queue([button](TMemoryDriver& d) { d.Click(button); });
        // Run only when the dialog is still open: a dialog that asked and stayed, or whose
        // committing button is not known.
        MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.CloseWindow(); });
        PressDialogButton(document.Designer(), component, path.Property);
    }
    return document.Designer()->ModifiedCount() != before;
}
