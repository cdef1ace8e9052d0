/*
 * Keeps the components in a vector and, once there are more than 16, a map from each to its place
 * there. Add, Remove and TakeLast change both together, so Find gives the same place from either.
 */
#include "platform/classes/ComponentSet.h"

#include <algorithm>

std::size_t TComponentSet::Find(TComponent* component) const {
    if (!FIndex)
        return static_cast<std::size_t>(std::find(FItems.begin(), FItems.end(), component) - FItems.begin());
    const auto found = FIndex->find(component);
    return found == FIndex->end() ? FItems.size() : found->second;
}

bool TComponentSet::Contains(TComponent* component) const { return Find(component) != FItems.size(); }

void TComponentSet::Add(TComponent* component) {
    if (Find(component) != FItems.size())
        return;
    FItems.push_back(component);
    if (FIndex) {
        FIndex->emplace(component, FItems.size() - 1);
    } else if (FItems.size() > IndexFrom) {
        // The 17th item builds the map from the whole vector, itself included; the map then stays,
        // even if the set shrinks.
        auto index = std::make_unique<std::unordered_map<TComponent*, std::size_t>>();
        for (std::size_t i = 0; i < FItems.size(); ++i)
            index->emplace(FItems[i], i);
        FIndex = std::move(index);
    }
}

void TComponentSet::Remove(TComponent* component) {
    const std::size_t at = Find(component);
    if (at == FItems.size())
        return;
    if (FIndex)
        FIndex->erase(component);
    TComponent* last = FItems.back();
    FItems.pop_back();
    // Removing B from A, B, C, D leaves A, D, C. When the last itself goes, at is already past the
    // end, so nothing may be written there.
    if (last != component) {
        FItems[at] = last;
        if (FIndex)
            (*FIndex)[last] = at;
    }
}

TComponent* TComponentSet::TakeLast() {
    TComponent* last = FItems.back();
    FItems.pop_back();
    if (FIndex)
        FIndex->erase(last);
    return last;
}
