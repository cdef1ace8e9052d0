#pragma once
// The plain values under one published property of a component, by dotted path
// (FieldMapping.ItemMapping.DataSource). Taken before and after an edit, the difference says
// which lines of the module file must change.
#include "platform/classes/Component.h"

#include <string>
#include <vector>

struct TLeafValue {
    std::string Path;
    const TPropInfo* Prop = nullptr;
    TValue Value;
};

// Nested persistents are walked into; component references, strings, numbers, enumerations
// and sets are leaves.
std::vector<TLeafValue> SnapshotProperty(TComponent& component, const std::string& propertyName);

// The leaves whose value differs between two snapshots of the same property, as they are after.
std::vector<TLeafValue> ChangedLeaves(const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after);
