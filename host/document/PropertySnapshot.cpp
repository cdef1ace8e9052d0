#include "host/document/PropertySnapshot.h"

#include "platform/classes/Collection.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormValueOfProperty.h"

TPropertyPath TPropertyPath::Parse(const std::string& text) {
    std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        throw Exception("'" + text + "' is not of the form COMPONENT.PROPERTY");
    return {text.substr(0, dot), text.substr(dot + 1)};
}

namespace {

bool IsLeafObject(const TPropInfo& prop) {
    TClass cls = prop.PropType->ClassType;
    return prop.PropType->Kind == TTypeKind::tkClass && cls != nullptr &&
           (cls->InheritsFrom(TComponent::StaticClass()) || cls->InheritsFrom(TCollection::StaticClass()));
}

bool IsCollection(const TPropInfo& prop) {
    TClass cls = prop.PropType->ClassType;
    return prop.PropType->Kind == TTypeKind::tkClass && cls != nullptr && cls->InheritsFrom(TCollection::StaticClass());
}

// The module's root: the component at the top of the chain of owners.
const TComponent& RootOf(const TComponent& component) {
    const TComponent* root = &component;
    while (root->Owner() != nullptr)
        root = root->Owner();
    return *root;
}

void AddLeaf(const TPropInfo& prop, std::string path, TValue value, const TComponent& root,
             std::vector<TLeafValue>& leaves) {
    if (prop.IsReadOnly() && !IsCollection(prop))
        return;
    TLeafValue leaf{std::move(path), &prop, std::move(value), std::nullopt};
    try {
        leaf.Stored = FormValueOfProperty(*prop.PropType, leaf.Value, root);
    } catch (const EConvertError&) {
        // Saving a changed value of this leaf fails with its path; an unchanged one is not saved.
    }
    leaves.push_back(std::move(leaf));
}

void Walk(TObject& object, const std::string& prefix, const TComponent& root, std::vector<TLeafValue>& leaves,
          int depth) {
    // Persistents do not nest this deep in any module; the bound keeps a cycle finite.
    if (depth > 16)
        return;
    for (const TPropInfo* prop : object.ClassType()->AllProperties()) {
        if (prop->PropType->Kind == TTypeKind::tkMethod)
            continue;
        TValue value = prop->Get(object);
        const std::string path = prefix + prop->Name;
        if (prop->PropType->Kind == TTypeKind::tkClass && !IsLeafObject(*prop)) {
            if (auto* inner = std::get<TObject*>(value))
                Walk(*inner, path + ".", root, leaves, depth + 1);
            continue;
        }
        AddLeaf(*prop, path, std::move(value), root, leaves);
    }
}

bool SameValue(const TLeafValue& a, const TLeafValue& b) {
    if (a.Stored && b.Stored)
        return SameFormValue(a.Stored->Value(), b.Stored->Value());
    if (a.Value.index() != b.Value.index())
        return false;
    if (auto* object = std::get_if<TObject*>(&a.Value))
        return *object == std::get<TObject*>(b.Value);
    return ValueToText(*a.Prop->PropType, a.Value) == ValueToText(*b.Prop->PropType, b.Value);
}

} // namespace

std::vector<TLeafValue> SnapshotProperty(TComponent& component, const std::string& propertyName) {
    std::vector<TLeafValue> leaves;
    const TPropInfo* prop = component.ClassType()->FindProperty(propertyName);
    if (prop == nullptr)
        return leaves;
    const TComponent& root = RootOf(component);
    TValue value = prop->Get(component);
    if (prop->PropType->Kind == TTypeKind::tkClass && !IsLeafObject(*prop)) {
        if (auto* inner = std::get<TObject*>(value))
            Walk(*inner, prop->Name + ".", root, leaves, 0);
    } else {
        AddLeaf(*prop, prop->Name, std::move(value), root, leaves);
    }
    return leaves;
}

std::vector<TLeafValue> ChangedLeaves(const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after) {
    std::vector<TLeafValue> changed;
    for (const TLeafValue& leaf : after) {
        bool same = false;
        for (const TLeafValue& old : before)
            if (old.Path == leaf.Path) {
                same = SameValue(old, leaf);
                break;
            }
        if (!same)
            changed.push_back(leaf);
    }
    return changed;
}
