#include "platform/db/live/SQLiteSession.h"

#include "platform/db/SQLiteFieldType.h"
#include "platform/db/SQLiteSchema.h"

namespace {

std::vector<TLiveColumn> FromSQLite(const std::vector<TSQLiteColumn>& columns) {
    std::vector<TLiveColumn> result;
    for (const TSQLiteColumn& column : columns) {
        const TDeclaredFieldType type = FieldTypeFromDeclaredType(column.DeclaredType);
        result.push_back({column.Name, type.DataType, type.Size, type.Precision});
    }
    return result;
}

class TSQLiteDescribingSession : public TDescribingSession {
public:
    explicit TSQLiteDescribingSession(const TConnectionSettings& settings) : FReader(settings.DatabasePath()) {}

    // SQLite reads the named parameters (:ID) itself; it does not type them.
    TLiveDescription DescribeQuery(const std::string& statement) override {
        return {FromSQLite(FReader.QueryColumns(statement)), {}};
    }

    std::vector<TLiveColumn> DescribeTable(const std::string& tableName) override {
        return FromSQLite(FReader.TableColumns(tableName));
    }

private:
    TSQLiteSchemaReader FReader;
};

} // namespace

std::unique_ptr<TDescribingSession> OpenSQLiteDescribingSession(const TConnectionSettings& settings) {
    return std::make_unique<TSQLiteDescribingSession>(settings);
}
