#pragma once
// The plain values under one published property of a component, by dotted path
// (Mapping.Half.Source). Taken before and after an edit, the difference says
// which lines of the module file must change.
#include "platform/classes/Component.h"
#include "platform/forms/FormTree.h"

#include <optional>
#include <string>
#include <vector>

// "COMP.PROP" split at its first dot; raises an Exception for another form.
struct TPropertyPath {
    std::string Component;
    std::string Property;
    static TPropertyPath Parse(const std::string& text);
    std::string Text() const { return Component + "." + Property; }
};

struct TLeafValue {
    std::string Path;
    const TPropInfo* Prop = nullptr;
    TValue Value;
    // The value as the module file holds it; none for a value no module file can hold.
    std::optional<TFormOwnedValue> Stored;
    // Whether the environment writes it (IsStoredProp, and the stored rule of the persistent
    // it sits in): a value at its default, or a font that follows its parent's, is left out.
    bool Written = true;
};

// Nested persistents are walked into; component references, collections, strings, numbers,
// enumerations and sets are leaves. Read-only values are left out, as a module file does not
// hold them, except collections, which the loader fills through their getter. References are
// named as the designer of the module that owns the component names them.
std::vector<TLeafValue> SnapshotProperty(TComponent& component, const std::string& propertyName);
// The same of every published property: a change of one (a colour) may change others (the
// control no longer takes its parent's colour), which the environment then writes too.
std::vector<TLeafValue> SnapshotComponent(TComponent& component);

// Sets each leaf's value at the same path under target, a component of the class the leaves
// were taken from: the same values, the same references. Collections are left as target has
// them (their items would be shared, not copied); a leaf whose path target does not have, or
// whose setter refuses the value, is left too.
void SetLeaves(TComponent& target, const std::vector<TLeafValue>& leaves);

// Sets the component's value at the leaf's path back to the leaf's value, through the property
// as the inspector sets it (the nested persistents on the way are the component's own). False
// for a leaf that cannot be set so: a collection, which holds its items rather than a value.
bool RestoreLeaf(TComponent& component, const TLeafValue& leaf);

// The leaves whose value, or whether it is written, differs between two snapshots of the same
// property, as they are after.
std::vector<TLeafValue> ChangedLeaves(const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after);
