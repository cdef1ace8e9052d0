#pragma once
// What one run of the host may do to learn its datasets' fields from their databases, and what
// it keeps for the whole run: the connections file read once, the path maps, and one session
// per connection (DescribingSession.h), which every module opened in the run shares, so that a
// login is tried once.
//
//   TLiveRun run(settings);                  // settings.Connect, .ConnectionsFile, .PathMaps
//   DescribeLiveDataSet(..., run.Options());
#include "platform/db/live/ConnectionDefs.h"
#include "platform/db/live/DescribingSession.h"
#include "platform/db/live/LiveDataSet.h"
#include "platform/db/live/PathMap.h"

#include <optional>
#include <string>
#include <vector>

// The options of the command line that lead to databases: --connect, --connections FILE and
// each --path-map FROM=TO, as a command or a window opens its modules with them.
struct TLiveSettings {
    bool Connect = false;
    std::string ConnectionsFile; // empty: none
    std::vector<TPathMap> PathMaps;
};

class TLiveRun {
public:
    // The connections file, when one is named, is read when a definition or a path map is first
    // looked for, which then raises an Exception naming the file and why (its line) when it
    // cannot be read or is not well formed.
    explicit TLiveRun(const TLiveSettings& settings = {});
    TLiveRun(const TLiveRun&) = delete;
    TLiveRun& operator=(const TLiveRun&) = delete;

    // Its Sessions are the run's, which a const run opens too: opening one is no change to the
    // run that anyone sees but by its failure.
    const TLiveOptions& Options() const { return FOptions; }

private:
    std::optional<TConnectionDefs> FDefinitions;
    std::vector<TPathMap> FPathMaps;
    TLiveSessions FSessions;
    TLiveOptions FOptions;
};
