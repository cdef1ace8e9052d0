/*
 * Builds each class's list on its first request and hands out the map's own copy.
 */
#include "host/dialog/ClassEditors.h"

const std::vector<TClassEditors::TEntry>& TClassEditors::Of(TClass cls) {
    const auto [it, added] = FByClass.try_emplace(cls);
    if (added)
        for (const TPropInfo* prop : cls->AllProperties())
            if (const TPropertyEditorRegistration* r = FindPropertyEditor(*prop, cls))
                it->second.push_back({prop, r});
    // Later insertions leave this reference valid.
    return it->second;
}
