/*
 * Walks a unit table forwards to initialize and backwards to finalize; both directions go through
 * Run, which tells the observer before it calls the unit's procedure.
 */
#include "platform/rtl/UnitTable.h"

#include <exception>

namespace {

TUnitObserver& Observer() {
    // Allocated once and never deleted, so finalizations that run during static destruction can
    // still reach it.
    static auto* observer = new TUnitObserver();
    return *observer;
}

void Run(const TUnitEntry& unit, bool initialization) {
    if (Observer())
        Observer()(unit.Name, initialization);
    TUnitProc proc = initialization ? unit.Initialization : unit.Finalization;
    if (proc != nullptr)
        proc();
}

} // namespace

void InitializeUnits(std::span<const TUnitEntry> units) {
    std::size_t done = 0;
    try {
        for (; done < units.size(); ++done)
            Run(units[done], true);
    } catch (...) {
        // A finalization that raises now must not hide why the initialization failed.
        try {
            // done counts only units whose initialization returned: when the third raises, done is
            // 2 and the third itself is not finalized.
            FinalizeUnits(units.first(done));
        } catch (...) {
        }
        throw;
    }
}

void FinalizeUnits(std::span<const TUnitEntry> units) {
    std::exception_ptr first;
    for (std::size_t i = units.size(); i > 0; --i) {
        try {
            Run(units[i - 1], false);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void SetUnitObserver(TUnitObserver observer) { Observer() = std::move(observer); }
