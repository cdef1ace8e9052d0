#pragma once
// The registered property editors of each class's published properties, asked of the registry
// once per class: its answer depends on the class alone, and a module of thousands of
// components has a few dozen classes. Good for one command, while no package is loaded or
// unloaded.
#include "platform/classes/TypeInfo.h"
#include "platform/designide/PropertyEditorRegistry.h"

#include <unordered_map>
#include <vector>

class TClassEditors {
public:
    struct TEntry {
        const TPropInfo* Prop = nullptr;
        const TPropertyEditorRegistration* Registration = nullptr;
    };
    // Each property of cls->AllProperties() that a registered editor serves, in that order.
    const std::vector<TEntry>& Of(TClass cls);

private:
    std::unordered_map<TClass, std::vector<TEntry>> FByClass;
};
