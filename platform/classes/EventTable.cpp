/*
 * Keeps at most one pair per slot in an unsorted vector, which Get and Set scan from the front.
 */
#include "platform/classes/EventTable.h"

#include <algorithm>
#include <atomic>

TNotifyEvent TEventTable::Get(std::uint32_t slot) const {
    if (FHandlers != nullptr)
        for (const auto& [at, handler] : *FHandlers)
            if (at == slot)
                return handler;
    return {};
}

void TEventTable::Set(std::uint32_t slot, TNotifyEvent handler) {
    // A handler with a method name but no code still counts as set, so its name is kept.
    const bool empty = !handler && handler.MethodName.empty();
    if (FHandlers == nullptr) {
        if (empty)
            return;
        FHandlers = std::make_unique<std::vector<std::pair<std::uint32_t, TNotifyEvent>>>();
    }
    auto& handlers = *FHandlers;
    auto at = std::find_if(handlers.begin(), handlers.end(), [&](const auto& entry) { return entry.first == slot; });
    if (empty) {
        // The vector stays allocated after its last entry goes, hence Empty's second test.
        if (at != handlers.end())
            handlers.erase(at);
        return;
    }
    if (at != handlers.end())
        at->second = std::move(handler);
    else
        handlers.emplace_back(slot, std::move(handler));
}

std::uint32_t TEventTable::NewSlot() {
    static std::atomic<std::uint32_t> next{0};
    // Relaxed order suffices: the atomic increment alone keeps concurrent callers' numbers
    // distinct.
    return next.fetch_add(1, std::memory_order_relaxed);
}
