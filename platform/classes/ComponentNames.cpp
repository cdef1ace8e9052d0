#include "platform/classes/ComponentNames.h"

#include "platform/classes/Component.h"
#include "platform/rtl/Strings.h"

#include <bit>

std::uint64_t TComponentNames::Hash(std::string_view name) { return TTextHash{}(name); }

TComponent* TComponentNames::Find(std::string_view name, std::uint64_t hash) const {
    if (FCount == 0)
        return nullptr;
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.Component == nullptr)
            return nullptr;
        if (slot.Hash == hash && SameText(slot.Component->Name(), name))
            return slot.Component;
    }
}

void TComponentNames::Add(TComponent& component) { Add(component, Hash(component.Name())); }

void TComponentNames::Add(TComponent& component, std::uint64_t hash) {
    if ((FCount + 1) * 4 > FSlots.size() * 3)
        Grow(FSlots.empty() ? 8 : FSlots.size() * 2);
    Place({hash, &component});
    ++FCount;
}

void TComponentNames::Remove(std::string_view name, const TComponent& component) {
    if (FCount == 0)
        return;
    const std::uint64_t hash = Hash(name);
    const std::size_t mask = FSlots.size() - 1;
    std::size_t hole = hash & mask;
    while (FSlots[hole].Component != &component) {
        if (FSlots[hole].Component == nullptr)
            return;
        hole = (hole + 1) & mask;
    }
    // Linear probing without markers of removed entries: each later entry of the run that
    // may not stand beyond the hole (its home is not between the hole and itself) moves into
    // it, so that every entry stays reachable from its home without a gap.
    for (std::size_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
        TSlot& slot = FSlots[next];
        if (slot.Component == nullptr)
            break;
        const std::size_t home = slot.Hash & mask;
        const bool between = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (!between) {
            FSlots[hole] = slot;
            hole = next;
        }
    }
    FSlots[hole] = {};
    --FCount;
}

void TComponentNames::Reserve(std::size_t count) {
    const std::size_t slots = std::bit_ceil((count * 4 + 2) / 3 + 1);
    if (slots > FSlots.size())
        Grow(slots);
}

void TComponentNames::Grow(std::size_t slots) {
    std::vector<TSlot> old(slots);
    old.swap(FSlots);
    for (const TSlot& slot : old)
        if (slot.Component != nullptr)
            Place(slot);
}

void TComponentNames::Place(TSlot slot) {
    const std::size_t mask = FSlots.size() - 1;
    std::size_t at = slot.Hash & mask;
    while (FSlots[at].Component != nullptr)
        at = (at + 1) & mask;
    FSlots[at] = slot;
}
