/*
 * Ties the storage component, its field mapping and the mapping's two halves to the initialization
 * and finalization that both packages' unit tables list for this unit.
 */
#include "mapping_model/StorageUnit.h"

#include "mapping_model/WebDavStorageDB.h"
#include "platform/classes/UnitClasses.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{TWebDavStorageDB::StaticClass(), TWebDavStorageDBFieldMapping::StaticClass(),
                               TWebDavSyncItemFMapping::StaticClass(), TWebDavSynceCategoryFMapping::StaticClass()};
});

} // namespace

void BreltWebDavStorageInitialization() { Unit.Initialize(); }

void BreltWebDavStorageFinalization() { Unit.Finalize(); }
