#pragma once
// The object inspector's model over a selection of components: which properties it offers,
// which editor serves each, and pressing a property's dialog button. With several components
// selected it offers only the properties all of them publish whose editor allows paMultiSelect.
#include "platform/classes/Component.h"
#include "platform/designide/PropertyEditor.h"

#include <string>
#include <vector>

struct TInspectorRow {
    std::string Name;
    TPropertyEditorRef Editor;
    TPropertyAttributes Attributes;
};

class EInspectorError : public Exception {
public:
    using Exception::Exception;
};

class TInspector {
public:
    explicit TInspector(IDesignerRef designer) : FDesigner(std::move(designer)) {}

    void Select(std::vector<TComponent*> selection) { FSelection = std::move(selection); }
    const std::vector<TComponent*>& Selection() const { return FSelection; }

    // The offered properties, in the first component's order.
    std::vector<TInspectorRow> Properties() const;
    // Calls Edit on the editor of that offered property; raises EInspectorError when it is not
    // offered or its editor has no dialog.
    void PressDialogButton(const std::string& propertyName) const;

private:
    IDesignerRef FDesigner;
    std::vector<TComponent*> FSelection;
};
