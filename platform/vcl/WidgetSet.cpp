#include "platform/vcl/WidgetSet.h"

#include "platform/vcl/ControlPeer.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

namespace {

std::unique_ptr<TWidgetSet>& Current() {
    static std::unique_ptr<TWidgetSet> current;
    return current;
}

} // namespace

TWidgetSet& WidgetSet() {
    auto& current = Current();
    if (!current)
        current = std::make_unique<TMemoryWidgetSet>();
    return *current;
}

void SetWidgetSet(std::unique_ptr<TWidgetSet> widgetSet) {
    if (TControlPeer::LiveCount() > 0)
        throw EInvalidOperation("Cannot change the widget set while " + std::to_string(TControlPeer::LiveCount()) +
                                " controls have peers");
    Current() = std::move(widgetSet);
}
