#pragma once
// A set of components in the order they came, whose add, remove and lookup take constant time
// however many it holds: the components that refer to one dataset can be a million. Removing
// one moves the last into its place, so the order is that of the adds and removes, the same on
// every run.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class TComponent;

class TComponentSet {
public:
    bool Empty() const { return FItems.empty(); }
    std::size_t Size() const { return FItems.size(); }
    bool Contains(TComponent* component) const;

    // Adds component at the end; nothing when it is there already.
    void Add(TComponent* component);
    // Removes component; nothing when it is not there.
    void Remove(TComponent* component);
    // Removes and returns the last component; the set must not be empty.
    TComponent* TakeLast();

private:
    // Where a component stands in FItems; null: none is searched for in up to IndexFrom
    // items, which most sets never reach (a data source and its dataset hold one each, and a
    // module holds thousands of such pairs), so they cost not even an empty map's room.
    static constexpr std::size_t IndexFrom = 16;
    std::size_t Find(TComponent* component) const; // FItems.size() when absent

    std::vector<TComponent*> FItems;
    std::unique_ptr<std::unordered_map<TComponent*, std::size_t>> FIndex;
};
