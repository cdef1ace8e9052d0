#pragma once
// A unit's initialization and finalization, as a package's unit table lists them. A unit may be
// used by several modules; its counter makes only the first initialization and the last
// finalization do the work.
#include <span>

using TUnitProc = void (*)();

struct TUnitEntry {
    const char* Name;
    TUnitProc Initialization; // may be null
    TUnitProc Finalization;   // may be null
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
// finalized again in reverse order before the exception goes on.
void InitializeUnits(std::span<const TUnitEntry> units);
// Runs the finalizations in reverse table order.
void FinalizeUnits(std::span<const TUnitEntry> units);
