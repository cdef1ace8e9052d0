/*
 * Flattens one property of a component into a list of leaves and compares two such lists.
 * SnapshotProperty finds the property and Walk descends recursively through nested objects,
 * building dotted paths. ChangedLeaves then matches two snapshots by path, not by position, and
 * SameValue decides on each pair.
 */
#include "host/PropertySnapshot.h"

namespace {

bool IsComponentReference(const TPropInfo& prop) {
    return prop.PropType->Kind == TTypeKind::tkClass && prop.PropType->ClassType != nullptr &&
           prop.PropType->ClassType->InheritsFrom(TComponent::StaticClass());
}

void Walk(TObject& object, const std::string& prefix, std::vector<TLeafValue>& leaves, int depth) {
    // Persistents do not nest this deep in any module; the bound keeps a cycle finite.
    if (depth > 16)
        return;
    for (const TPropInfo* prop : object.ClassType()->AllProperties()) {
        // Event handlers are left out, so a changed handler never shows up as a changed leaf.
        if (prop->PropType->Kind == TTypeKind::tkMethod)
            continue;
        TValue value = prop->Get(object);
        const std::string path = prefix + prop->Name;
        if (prop->PropType->Kind == TTypeKind::tkClass && !IsComponentReference(*prop)) {
            // A null nested object adds no leaves at all, not even one for itself.
            if (auto* inner = std::get<TObject*>(value))
                Walk(*inner, path + ".", leaves, depth + 1);
            continue;
        }
        leaves.push_back({path, prop, std::move(value)});
    }
}

bool SameValue(const TLeafValue& a, const TLeafValue& b) {
    // Comparing the alternatives first keeps the std::get below from throwing on a mismatch.
    if (a.Value.index() != b.Value.index())
        return false;
    // References are equal only when they point at the same object; other values are compared by
    // their text.
    if (auto* object = std::get_if<TObject*>(&a.Value))
        return *object == std::get<TObject*>(b.Value);
    return ValueToText(*a.Prop->PropType, a.Value) == ValueToText(*b.Prop->PropType, b.Value);
}

} // namespace

std::vector<TLeafValue> SnapshotProperty(TComponent& component, const std::string& propertyName) {
    std::vector<TLeafValue> leaves;
    const TPropInfo* prop = component.ClassType()->FindProperty(propertyName);
    // An unknown property gives an empty snapshot, not an error.
    if (prop == nullptr)
        return leaves;
    TValue value = prop->Get(component);
    if (prop->PropType->Kind == TTypeKind::tkClass && !IsComponentReference(*prop)) {
        if (auto* inner = std::get<TObject*>(value))
            Walk(*inner, prop->Name + ".", leaves, 0);
    } else {
        leaves.push_back({prop->Name, prop, std::move(value)});
    }
    return leaves;
}

std::vector<TLeafValue> ChangedLeaves(const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after) {
    std::vector<TLeafValue> changed;
    for (const TLeafValue& leaf : after) {
        // A path missing from before stays false and counts as changed. One missing from after is
        // not reported.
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
