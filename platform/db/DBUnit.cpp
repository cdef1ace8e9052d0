// Unit DB: registers its classes on the first initialization, so that descriptions can name
// the datasets, data sources and field classes; the last finalization drops them again.
#include "platform/classes/ClassRegistry.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"
#include "platform/db/SQLiteTable.h"
#include "platform/packages/PlatformUnits.h"

#include <initializer_list>

namespace {

TUnitCounter Counter;

// The one list of the unit's classes, for registering and for dropping them again.
void WithClasses(void (*action)(std::initializer_list<TClass> classes)) {
    action({TClientDataSet::StaticClass(), TDataSource::StaticClass(), TStringField::StaticClass(),
            TWideStringField::StaticClass(), TGuidField::StaticClass(), TIntegerField::StaticClass(),
            TSmallintField::StaticClass(), TAutoIncField::StaticClass(), TLargeintField::StaticClass(),
            TBooleanField::StaticClass(), TFloatField::StaticClass(), TCurrencyField::StaticClass(),
            TBCDField::StaticClass(), TDateTimeField::StaticClass(), TDateField::StaticClass(),
            TTimeField::StaticClass(), TBlobField::StaticClass(), TMemoField::StaticClass(),
            TWideMemoField::StaticClass(), TSQLiteTable::StaticClass()});
}

void UnRegisterAll(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        UnRegisterClass(cls);
}

} // namespace

void DBInitialization() {
    if (Counter.Enter())
        WithClasses(RegisterClasses);
}

void DBFinalization() {
    if (Counter.Leave())
        WithClasses(UnRegisterAll);
}
