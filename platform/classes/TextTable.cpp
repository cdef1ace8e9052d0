/*
 * Keeps an object's few texts as slot and text pairs searched in sequence; an entry exists only
 * while its text is non-empty.
 */
#include "platform/classes/TextTable.h"

#include <algorithm>
#include <atomic>

std::string_view TTextTable::Get(std::uint32_t slot) const {
    if (FTexts != nullptr)
        for (const auto& [at, text] : *FTexts)
            if (at == slot)
                return text.View();
    return {};
}

void TTextTable::Set(std::uint32_t slot, std::string_view text) {
    if (FTexts == nullptr) {
        // Clearing a slot before any text was set allocates nothing.
        if (text.empty())
            return;
        FTexts = std::make_unique<std::vector<std::pair<std::uint32_t, TCompactText>>>();
    }
    auto& texts = *FTexts;
    auto at = std::find_if(texts.begin(), texts.end(), [&](const auto& entry) { return entry.first == slot; });
    if (text.empty()) {
        if (at != texts.end())
            texts.erase(at);
        return;
    }
    if (at != texts.end())
        at->second = text;
    else
        texts.emplace_back(slot, TCompactText(text));
}

std::uint32_t TTextTable::NewSlot() {
    // Relaxed order is enough: callers need distinct numbers, not an ordering of other memory.
    static std::atomic<std::uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
