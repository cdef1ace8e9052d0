#pragma once
// What a command or a window opens its modules with to learn their datasets' fields: the
// command line's --connect, --connections FILE and each --path-map FROM=TO, whose relative TO
// counts from each module's folder.
#include "host/commands/CommandLine.h"
#include "host/live/LiveRun.h"

TLiveSettings LiveSettingsOf(const THostOptions& options);
