#include "mapping_model/StorageUnit.h"

#include "mapping_model/WebDavStorageDB.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/packages/UnitTable.h"

namespace {

TUnitCounter Counter;

const TClass* Classes() {
    static const TClass classes[] = {TWebDavStorageDB::StaticClass(), TWebDavStorageDBFieldMapping::StaticClass(),
                                     TWebDavSyncItemFMapping::StaticClass(),
                                     TWebDavSynceCategoryFMapping::StaticClass(), nullptr};
    return classes;
}

} // namespace

void BreltWebDavStorageInitialization() {
    if (Counter.Enter())
        for (const TClass* c = Classes(); *c != nullptr; ++c)
            RegisterClass(*c);
}

void BreltWebDavStorageFinalization() {
    if (Counter.Leave())
        for (const TClass* c = Classes(); *c != nullptr; ++c)
            UnRegisterClass(*c);
}
