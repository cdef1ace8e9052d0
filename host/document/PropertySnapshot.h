#pragma once
// The plain values under one published property of a component, by dotted path
// (FieldMapping.ItemMapping.DataSource). Taken before and after an edit, the difference says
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
};

// Nested persistents are walked into; component references, collections, strings, numbers,
// enumerations and sets are leaves. Read-only values are left out, as a module file does not
// hold them, except collections, which the loader fills through their getter. References are
// named as the designer of the module that owns the component names them.
std::vector<TLeafValue> SnapshotProperty(TComponent& component, const std::string& propertyName);

// The leaves whose value differs between two snapshots of the same property, as they are after.
std::vector<TLeafValue> ChangedLeaves(const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after);
