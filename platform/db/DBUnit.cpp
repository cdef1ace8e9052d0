/*
 * Gathers the classes of the data-access unit into one list, which a single counted Unit registers
 * and drops.
 */
#include "platform/db/DBUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"
#include "platform/db/SQLiteTable.h"

namespace {

// The datasets and the data source, then every standard field class.
TUnitClasses Unit([] {
    std::vector<TClass> classes{TClientDataSet::StaticClass(), TDataSource::StaticClass(), TSQLiteTable::StaticClass()};
    // A class added to the standard field list is registered through this loop, with no change
    // here.
    for (const TFieldClassEntry& entry : StandardFieldClasses())
        classes.push_back(entry.Class);
    return classes;
});

} // namespace

void DBInitialization() { Unit.Initialize(); }

void DBFinalization() { Unit.Finalize(); }
