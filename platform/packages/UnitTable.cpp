/*
 * Runs a unit table's procedures, forward to initialize and backward to finalize, skipping null
 * ones.
 */
#include "platform/packages/UnitTable.h"

#include <cstddef>

void InitializeUnits(std::span<const TUnitEntry> units) {
    std::size_t done = 0;
    try {
        for (; done < units.size(); ++done)
            if (units[done].Initialization != nullptr)
                units[done].Initialization();
    } catch (...) {
        // done still indexes the unit that raised, which is not finalized: if entry 2 raises,
        // entries 1 and 0 are undone.
        while (done > 0) {
            --done;
            if (units[done].Finalization != nullptr)
                units[done].Finalization();
        }
        throw;
    }
}

void FinalizeUnits(std::span<const TUnitEntry> units) {
    for (std::size_t i = units.size(); i > 0; --i)
        if (units[i - 1].Finalization != nullptr)
            units[i - 1].Finalization();
}
