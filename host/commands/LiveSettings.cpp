#include "host/commands/LiveSettings.h"

TLiveSettings LiveSettingsOf(const THostOptions& options) {
    TLiveSettings settings;
    settings.Connect = options.Connect;
    settings.ConnectionsFile = options.Connections;
    // The command line took only FROM=TO with a FROM.
    for (const std::string& text : options.PathMaps)
        if (std::optional<TPathMap> map = ParsePathMap(text))
            settings.PathMaps.push_back(std::move(*map));
    return settings;
}
