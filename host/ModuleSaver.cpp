#include "host/ModuleSaver.h"

#include "platform/classes/FormEditor.h"
#include "platform/rtl/AtomicFile.h"

namespace {

// The value as a description holds it.
TFormValue StoredValue(const TLeafValue& leaf, TModuleDocument& document) {
    const TTypeInfo& type = *leaf.Prop->PropType;
    if (auto* text = std::get_if<std::string>(&leaf.Value))
        return FormStringValue(*text);
    if (auto* object = std::get_if<TObject*>(&leaf.Value)) {
        auto* component = dynamic_cast<TComponent*>(*object);
        return FormIdentifierValue(component != nullptr ? document.Designer()->GetComponentName(component) : "nil");
    }
    if (auto* number = std::get_if<std::int64_t>(&leaf.Value)) {
        std::string ident;
        if (type.Kind == TTypeKind::tkEnumeration || type.IntToIdent(*number, ident))
            return FormIdentifierValue(ValueToText(type, leaf.Value));
        return FormIntegerValue(*number);
    }
    throw Exception("cannot store the value of " + leaf.Path + " in a module file");
}

} // namespace

void SaveEditedProperty(TModuleDocument& document, const TPropertyPath& path, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after, const std::string& target) {
    TFormTextEditor editor(document.Text(), document.Path());
    for (const TLeafValue& leaf : ChangedLeaves(before, after))
        editor.SetValue(path.Component, leaf.Path, StoredValue(leaf, document));
    SaveTextFileAtomically(target, editor.Text());
}
