/*
 * Fills a run's options with pointers to the run's own members, so the run must outlive whoever
 * uses them.
 */
#include "host/live/LiveRun.h"

TLiveRun::TLiveRun(const TLiveSettings& settings) : FPathMaps(settings.PathMaps) {
    if (!settings.ConnectionsFile.empty())
        FDefinitions = TConnectionDefs::WhenNeeded(settings.ConnectionsFile);
    FOptions.Connect = settings.Connect;
    FOptions.Definitions = FDefinitions ? &*FDefinitions : nullptr;
    FOptions.Sessions = &FSessions;
    FOptions.PathMaps = &FPathMaps;
}
