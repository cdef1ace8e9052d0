#include "platform/designide/SelectionProperties.h"

#include "platform/designide/PropertyEditorRegistry.h"

#include "platform/classes/StandIn.h"

namespace {

// A stand-in for a class the host does not know publishes its base class's properties, but its
// module's values for them are kept as written, not applied: offering them would show the base
// class's defaults instead of the module's values, and an edit would write a property (a Font
// into a connection) that the real class may not have. It offers what it models, and its name.
bool Offers(const TComponent& component, const std::string& property) {
    const auto* standIn = dynamic_cast<const IStandIn*>(&component);
    return standIn == nullptr || SameText(property, "Name") || standIn->ModelsProperty(property);
}

} // namespace

std::vector<TInspectorRow> TInspector::Properties() const {
    std::vector<TInspectorRow> rows;
    if (FSelection.empty())
        return rows;
    for (const TPropInfo* prop : FSelection.front()->ClassType()->AllProperties()) {
        // What the filer reads and writes itself (a list's lines, a picture's data) is no row.
        if (prop->Defined)
            continue;
        // Every selected component must publish a property of that name and type.
        std::vector<const TPropInfo*> props;
        for (size_t i = 0; i < FSelection.size(); ++i) {
            const TPropInfo* other = i == 0 ? prop : FSelection[i]->ClassType()->FindProperty(prop->Name);
            if (other == nullptr || other->PropType != prop->PropType || !Offers(*FSelection[i], prop->Name))
                break;
            props.push_back(other);
        }
        if (props.size() != FSelection.size())
            continue;
        TPropertyEditorClass editorClass = GetEditorClass(*prop, FSelection.front()->ClassType());
        TPropertyEditorRef editor = editorClass.Create(FDesigner, static_cast<int>(FSelection.size()));
        for (size_t i = 0; i < FSelection.size(); ++i)
            editor->SetPropEntry(static_cast<int>(i), FSelection[i], props[i]);
        editor->Initialize();
        TPropertyAttributes attributes = editor->GetAttributes();
        if (FSelection.size() > 1 && !attributes.Contains(paMultiSelect))
            continue;
        rows.push_back({prop->Name, editor, attributes});
    }
    return rows;
}

void TInspector::PressDialogButton(const std::string& propertyName) const {
    for (const TInspectorRow& row : Properties())
        if (SameText(row.Name, propertyName)) {
            if (!row.Attributes.Contains(paDialog))
                throw EInspectorError("Property " + row.Name + " has no dialog");
            row.Editor->Edit();
            return;
        }
    throw EInspectorError("Property " + propertyName + " is not offered for this selection");
}
