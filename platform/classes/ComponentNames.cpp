#include "platform/classes/ComponentNames.h"

#include "platform/classes/Component.h"
#include "platform/rtl/Strings.h"

#include <bit>
#include <stdexcept>

std::uint64_t TComponentNames::Hash(std::string_view name) { return TTextHash{}(name); }

TComponent* TComponentNames::Find(std::string_view name, std::uint64_t hash, const TComponents& components) const {
    if (FCount == 0)
        return nullptr;
    const auto tag = static_cast<std::uint32_t>(hash);
    const std::size_t mask = FSlots.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        const TSlot& slot = FSlots[at];
        if (slot.Place == NoPlace)
            return nullptr;
        if (slot.Hash == tag && SameText(components[slot.Place]->Name(), name))
            return components[slot.Place];
    }
}

void TComponentNames::Add(std::size_t place, std::uint64_t hash) {
    if (place >= NoPlace)
        throw std::length_error("an owner holds too many components to find them by name");
    if ((FCount + 1) * 4 > FSlots.size() * 3)
        Grow(FSlots.empty() ? 8 : FSlots.size() * 2);
    Put({static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(place)});
    ++FCount;
}

void TComponentNames::Remove(std::string_view name, std::size_t place) {
    if (FCount == 0)
        return;
    const std::size_t mask = FSlots.size() - 1;
    std::size_t hole = static_cast<std::uint32_t>(Hash(name)) & mask;
    while (FSlots[hole].Place != place) {
        if (FSlots[hole].Place == NoPlace)
            return;
        hole = (hole + 1) & mask;
    }
    // Linear probing without markers of removed entries: each later entry of the run that
    // may not stand beyond the hole (its home is not between the hole and itself) moves into
    // it, so that every entry stays reachable from its home without a gap.
    for (std::size_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
        TSlot& slot = FSlots[next];
        if (slot.Place == NoPlace)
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

void TComponentNames::Removed(std::size_t place) {
    // A walk of the table, but an owner frees its components last first, and the last one's
    // leaving moves none.
    if (FCount == 0)
        return;
    for (TSlot& slot : FSlots)
        if (slot.Place != NoPlace && slot.Place > place)
            --slot.Place;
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
        if (slot.Place != NoPlace)
            Put(slot);
}

void TComponentNames::Put(TSlot slot) {
    const std::size_t mask = FSlots.size() - 1;
    std::size_t at = slot.Hash & mask;
    while (FSlots[at].Place != NoPlace)
        at = (at + 1) & mask;
    FSlots[at] = slot;
}
