#include "platform/db/DBUnit.h"

#include "platform/classes/UnitClasses.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"
#include "platform/db/SQLiteTable.h"

namespace {

TUnitClasses Unit([] {
    return std::vector<TClass>{
        TClientDataSet::StaticClass(),   TDataSource::StaticClass(),    TStringField::StaticClass(),
        TWideStringField::StaticClass(), TGuidField::StaticClass(),     TIntegerField::StaticClass(),
        TSmallintField::StaticClass(),   TAutoIncField::StaticClass(),  TLargeintField::StaticClass(),
        TBooleanField::StaticClass(),    TFloatField::StaticClass(),    TCurrencyField::StaticClass(),
        TBCDField::StaticClass(),        TDateTimeField::StaticClass(), TDateField::StaticClass(),
        TTimeField::StaticClass(),       TBlobField::StaticClass(),     TMemoField::StaticClass(),
        TWideMemoField::StaticClass(),   TSQLiteTable::StaticClass()};
});

} // namespace

void DBInitialization() {
    Unit.Initialize();
}

void DBFinalization() {
    Unit.Finalize();
}
