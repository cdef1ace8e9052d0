/*
 * Holds the process's one installed backend and hands it out. Both ways to replace it pass through
 * ExchangeWidgetSet, which refuses while a peer lives.
 */
#include "platform/vcl/WidgetSet.h"

#include "platform/vcl/ControlPeer.h"

namespace {

// Built on first use, so that a static initializer elsewhere can already call in.
std::unique_ptr<TWidgetSet>& Current() {
    static std::unique_ptr<TWidgetSet> current;
    return current;
}

} // namespace

TWidgetSet& WidgetSet() {
    auto& current = Current();
    if (!current)
        throw EInvalidOperation("No widget set is installed: the program shows no control and no message dialog");
    return *current;
}

bool WidgetSetInstalled() { return Current() != nullptr; }

// The backend handed back is dropped here, which destroys it.
void SetWidgetSet(std::unique_ptr<TWidgetSet> widgetSet) { ExchangeWidgetSet(std::move(widgetSet)); }

std::unique_ptr<TWidgetSet> ExchangeWidgetSet(std::unique_ptr<TWidgetSet> widgetSet) {
    if (TControlPeer::LiveCount() > 0)
        throw EInvalidOperation("Cannot change the widget set while " + std::to_string(TControlPeer::LiveCount()) +
                                " controls have peers");
    std::unique_ptr<TWidgetSet> old = std::move(Current());
    Current() = std::move(widgetSet);
    return old;
}
