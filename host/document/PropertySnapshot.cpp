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

void AddLeaf(TObject& holder, const TPropInfo& prop, std::string path, TValue value, bool written,
             const TComponent& root, std::vector<TLeafValue>& leaves) {
    if (prop.IsReadOnly() && !IsCollection(prop))
        return;
    TLeafValue leaf{std::move(path), &prop, std::move(value), std::nullopt, written && IsStoredProp(holder, prop)};
    try {
        leaf.Stored = FormValueOfProperty(*prop.PropType, leaf.Value, root);
    } catch (const EConvertError&) {
        // Saving a changed value of this leaf fails with its path; an unchanged one is not saved.
    }
    leaves.push_back(std::move(leaf));
}

void Walk(TObject& object, const std::string& prefix, bool written, const TComponent& root,
          std::vector<TLeafValue>& leaves, int depth);

// One property's leaves: the property itself, or those of the persistent it holds.
void WalkProperty(TObject& object, const TPropInfo& prop, const std::string& path, bool written, const TComponent& root,
                  std::vector<TLeafValue>& leaves, int depth) {
    TValue value = prop.Get(object);
    if (prop.PropType->Kind == TTypeKind::tkClass && !IsLeafObject(prop)) {
        // The persistent's stored rule (a control's Font while it follows its parent's) holds
        // for each of its values.
        if (auto* inner = std::get<TObject*>(value))
            Walk(*inner, path + ".", written && (!prop.Stored || prop.Stored(object)), root, leaves, depth + 1);
        return;
    }
    AddLeaf(object, prop, path, std::move(value), written, root, leaves);
}

void Walk(TObject& object, const std::string& prefix, bool written, const TComponent& root,
          std::vector<TLeafValue>& leaves, int depth) {
    // Persistents do not nest this deep in any module; the bound keeps a cycle finite.
    if (depth > 16)
        return;
    for (const TPropInfo* prop : object.ClassType()->AllProperties()) {
        if (prop->PropType->Kind == TTypeKind::tkMethod)
            continue;
        WalkProperty(object, *prop, prefix + prop->Name, written, root, leaves, depth);
    }
}

bool SameValue(const TLeafValue& a, const TLeafValue& b) {
    if (a.Written != b.Written)
        return false;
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
    WalkProperty(component, *prop, prop->Name, true, RootOf(component), leaves, -1);
    return leaves;
}

std::vector<TLeafValue> SnapshotComponent(TComponent& component) {
    std::vector<TLeafValue> leaves;
    Walk(component, "", true, RootOf(component), leaves, 0);
    return leaves;
}

namespace {

// The persistent that holds the leaf's property under target: each part of the path but the
// last names a persistent held by the one before. Null when target has no such path.
TObject* LeafHolder(TComponent& target, const TLeafValue& leaf) {
    TObject* object = &target;
    std::size_t start = 0;
    for (std::size_t dot = leaf.Path.find('.'); object != nullptr && dot != std::string::npos;
         dot = leaf.Path.find('.', start)) {
        const TPropInfo* step =
            object->ClassType()->FindProperty(std::string_view(leaf.Path).substr(start, dot - start));
        object = step != nullptr && step->PropType->Kind == TTypeKind::tkClass ? std::get<TObject*>(step->Get(*object))
                                                                               : nullptr;
        start = dot + 1;
    }
    return object != nullptr && object->ClassType()->FindProperty(leaf.Prop->Name) == leaf.Prop ? object : nullptr;
}

} // namespace

void SetLeaves(TComponent& target, const std::vector<TLeafValue>& leaves) {
    for (const TLeafValue& leaf : leaves) {
        if (leaf.Prop->IsReadOnly() || IsCollection(*leaf.Prop))
            continue;
        TObject* object = LeafHolder(target, leaf);
        if (object == nullptr)
            continue;
        try {
            leaf.Prop->Set(*object, leaf.Value);
        } catch (const Exception&) {
            // A value the copy's setter refuses leaves the copy's own.
        }
    }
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

bool RestoreLeaf(TComponent& component, const TLeafValue& leaf) {
    if (leaf.Prop == nullptr || leaf.Prop->IsReadOnly())
        return false;
    TObject* holder = LeafHolder(component, leaf);
    if (holder == nullptr)
        return false;
    leaf.Prop->Set(*holder, leaf.Value);
    return true;
}
