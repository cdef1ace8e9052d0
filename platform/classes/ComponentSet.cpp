#include "platform/classes/ComponentSet.h"

void TComponentSet::Add(TComponent* component) {
    if (FIndex.try_emplace(component, FItems.size()).second)
        FItems.push_back(component);
}

void TComponentSet::Remove(TComponent* component) {
    const auto found = FIndex.find(component);
    if (found == FIndex.end())
        return;
    const std::size_t at = found->second;
    FIndex.erase(found);
    TComponent* last = FItems.back();
    FItems.pop_back();
    if (last != component) {
        FItems[at] = last;
        FIndex[last] = at;
    }
}

TComponent* TComponentSet::TakeLast() {
    TComponent* last = FItems.back();
    FItems.pop_back();
    FIndex.erase(last);
    return last;
}
