#pragma once
// A unit's initialization and finalization, as a package's unit table lists them. A unit may be
// used by several modules; its counter makes only the first initialization and the last
// finalization do the work.
#include <cstddef>
#include <functional>
#include <span>

using TUnitProc = void (*)();

struct TUnitEntry {
    const char* Name;
    TUnitProc Initialization; // may be null
    TUnitProc Finalization;   // may be null
};

// What a package's exported GetPackageInfoTable gives: its unit table, in initialization order.
struct TPackageInfoTable {
    std::size_t UnitCount;
    const TUnitEntry* UnitInfo;
};

class TUnitCounter {
public:
    // True on the call that must do the initialization's work.
    bool Enter() { return FCount++ == 0; }
    // True on the call that must do the finalization's work.
    bool Leave() { return FCount > 0 && --FCount == 0; }
    int Count() const { return FCount; }

private:
    int FCount = 0;
};

// Runs the initializations in table order; when one raises, the units already initialized are
// finalized again in reverse order before its exception goes on.
void InitializeUnits(std::span<const TUnitEntry> units);
// Runs the finalizations in reverse table order, all of them even when one raises; the first
// exception goes on afterwards.
void FinalizeUnits(std::span<const TUnitEntry> units);

// Told of every unit just before its initialization (true) or finalization (false) runs, those
// of a rollback included, so that the host can show start-up progress and tests can see the
// order. An empty function (the default) tells no one.
using TUnitObserver = std::function<void(const char* unitName, bool initialization)>;
void SetUnitObserver(TUnitObserver observer);
