#include "platform/db/live/SQLiteSession.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/SQLiteSchema.h"

#include <filesystem>
#include <system_error>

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
    // Said as the module names the file, which a person looks for in it, and where it was looked
    // for when that is elsewhere (a path relative to the module, or a path map's).
    const std::string path = settings.DatabasePath();
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found)
        throw EDatabaseError("the database file " + settings.Database + " is not found" +
                             (path == settings.Database ? std::string() : " (looked for at " + path + ")"));
    return std::make_unique<TSQLiteDescribingSession>(settings);
}
