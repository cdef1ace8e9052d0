#include "platform/forms/FormReportEntries.h"

#include <utility>
#include <vector>

namespace FormLoad {

std::size_t TReportEntries::Add(TComponent& component, const TFormTree& tree, const TFormObject& node, bool known,
                                bool made, bool own) {
    std::vector<TLoadedObject>& objects = FReport->Objects;
    if (!made)
        for (; FIndexed < objects.size(); ++FIndexed)
            FEntries.emplace(objects[FIndexed].Component, FIndexed);
    const auto it = made ? FEntries.end() : FEntries.find(&component);
    const bool added = it == FEntries.end();
    const std::size_t index = added ? objects.size() : it->second;
    if (added) {
        TLoadedObject entry;
        entry.Component = &component;
        entry.SetClassName(node.ClassName);
        entry.Known = known;
        // What an ancestor's description makes is inherited in the module's own, and stands
        // on none of its lines until the module's description names it.
        entry.Kind = own ? node.Kind : TFormObjectKind::Inherited;
        entry.Line = own ? tree.Line(node.HeaderSpan.Begin) : 0;
        objects.push_back(std::move(entry));
    } else if (own) {
        TLoadedObject& entry = objects[index];
        entry.Line = tree.Line(node.HeaderSpan.Begin);
    }
    return index;
}

} // namespace FormLoad
