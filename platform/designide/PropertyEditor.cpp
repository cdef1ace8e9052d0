/*
 * Reads and writes one published property, as text, for all the instances entered in an editor.
 * The first entry speaks for the others when a name, type or value is asked for, while a write
 * goes to each entry and is then reported to the designer. The editor for class-typed properties
 * takes the value as an object's address and creates further editors for that object's own
 * properties. Entries start out as null pointers, so SetPropEntry must fill them before a value is
 * read or written.
 */
#include "platform/designide/PropertyEditor.h"

#include "platform/classes/Component.h"
#include "platform/designide/PropertyEditorRegistry.h"

BRELT_ENUM_TYPEINFO(TPropertyAttribute, "paValueList", "paSubProperties", "paDialog", "paMultiSelect", "paAutoUpdate",
                    "paSortList", "paReadOnly", "paRevertable", "paFullWidthName", "paVolatileSubProperties", "paVCL",
                    "paNotNestable", "paDisplayReadOnly", "paCustomDropDown", "paValueEditable")
BRELT_SET_TYPEINFO(TPropertyAttributes, TPropertyAttribute)

BRELT_DEFINE_CLASS(TPropertyEditor, TObject, (void)builder)
BRELT_DEFINE_CLASS(TClassProperty, TPropertyEditor, (void)builder)

TPropertyEditor::TPropertyEditor(IDesignerRef designer, int propCount)
    : FDesigner(std::move(designer)), FEntries(static_cast<size_t>(propCount > 0 ? propCount : 0)) {}

TPropertyEditor::~TPropertyEditor() = default;

void TPropertyEditor::SetPropEntry(int index, TPersistent* instance, const TPropInfo* propInfo) {
    // The number of entries is fixed by the constructor; at() throws for an index beyond it.
    FEntries.at(static_cast<size_t>(index)) = {instance, propInfo};
}

bool TPropertyEditor::AllEqual() {
    if (FEntries.size() <= 1)
        return true;
    // Values are compared by their text, and each is read through the property information of its
    // own entry, not that of the first.
    const std::string first = ValueToText(*GetPropInfo()->PropType, GetPropValue());
    for (size_t i = 1; i < FEntries.size(); ++i)
        if (ValueToText(*FEntries[i].PropInfo->PropType, FEntries[i].PropInfo->Get(*FEntries[i].Instance)) != first)
            return false;
    return true;
}

void TPropertyEditor::Edit() {}

TPropertyAttributes TPropertyEditor::GetAttributes() { return TPropertyAttributes{paMultiSelect, paRevertable}; }

std::string TPropertyEditor::GetName() { return GetPropInfo()->Name; }

void TPropertyEditor::GetProperties(const TGetPropProc&) {}

std::string TPropertyEditor::GetValue() { return ValueToText(*GetPropInfo()->PropType, GetPropValue()); }

void TPropertyEditor::GetValues(const TGetStrProc& proc) {
    const TTypeInfo& type = *GetPropInfo()->PropType;
    for (const std::string& name : type.EnumNames)
        proc(name);
}

void TPropertyEditor::SetValue(const std::string& value) {
    // The plain editor takes text for text properties only; others have editors of their own.
    if (GetPropInfo()->PropType->Kind != TTypeKind::tkString)
        throw EPropertyError("Property " + GetName() + " cannot be set from text here");
    // Each instance is set before the designer is told, so it hears of one change however many
    // instances there are.
    for (const TEntry& e : FEntries)
        e.PropInfo->Set(*e.Instance, value);
    Modified();
}

TValue TPropertyEditor::GetPropValue() const {
    const TEntry& e = FEntries.at(0);
    return e.PropInfo->Get(*e.Instance);
}

std::intptr_t TPropertyEditor::GetOrdValue() const {
    TValue value = GetPropValue();
    // A null reference gives 0. A value that is neither an object nor an ordinal, such as text,
    // ends in the exception.
    if (auto* object = std::get_if<TObject*>(&value))
        return reinterpret_cast<std::intptr_t>(*object);
    if (auto* ordinal = std::get_if<std::int64_t>(&value))
        return static_cast<std::intptr_t>(*ordinal);
    throw EPropertyError("Property " + FEntries.at(0).PropInfo->Name + " has no ordinal value");
}

void TPropertyEditor::Modified() {
    // An editor may have no designer; the change is then reported to nobody.
    if (FDesigner)
        FDesigner->Modified();
}

TPropertyAttributes TClassProperty::GetAttributes() {
    return TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

void TClassProperty::GetProperties(const TGetPropProc& proc) {
    // The number was made from a TObject pointer, so it must be turned back into exactly that
    // before the dynamic_cast. A null reference and an object that is no TPersistent both give
    // null and list nothing.
    auto* object = reinterpret_cast<TObject*>(GetOrdValue());
    auto* persistent = dynamic_cast<TPersistent*>(object);
    if (persistent == nullptr)
        return;
    for (const TPropInfo* info : persistent->ClassType()->AllProperties()) {
        if (info->Defined)
            continue;
        // The new editor works on the object that the first instance refers to, since GetOrdValue
        // reads entry 0.
        TPropertyEditorRef editor = CreatePropertyEditor(Designer(), *persistent, *info);
        if (editor)
            proc(editor);
    }
}

std::string TClassProperty::GetValue() {
    // The name comes from the object itself, so it can be that of a class derived from the
    // property's declared type.
    auto* object = reinterpret_cast<TObject*>(GetOrdValue());
    return object == nullptr ? std::string() : "(" + object->ClassName() + ")";
}
