#pragma once
// The handlers of an object's events, by slot: a control publishes dozens of events (OnClick,
// OnMouseMove, OnKeyDown, ...) and a module sets a few of them, so that the object holds only
// those set. Each event property described with TClassBuilder::Event has a slot of its own.
#include "platform/classes/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TEventTable {
public:
    // The handler of the slot, or none.
    TNotifyEvent Get(std::uint32_t slot) const;
    // An empty handler (no code, no method name) takes the slot's entry away.
    void Set(std::uint32_t slot, TNotifyEvent handler);
    bool Empty() const { return FHandlers == nullptr || FHandlers->empty(); }

    // A slot no other event has, for a property being described.
    static std::uint32_t NewSlot();

private:
    // Made with the first handler: most objects have none.
    std::unique_ptr<std::vector<std::pair<std::uint32_t, TNotifyEvent>>> FHandlers;
};
