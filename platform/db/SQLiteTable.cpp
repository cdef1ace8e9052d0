/*
 * Fills a dataset's field definitions from the columns of an SQLite table and gives new datasets
 * the folder that a relative file name counts from. The constructor copies the thread's current
 * folder, so a scope that opens or ends later does not change an existing table. A finished load
 * and a direct call both go through RefreshFieldDefs, which resolves the path, reads the columns
 * and maps their declared types.
 */
#include "platform/db/SQLiteTable.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/SQLiteSchema.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace {

// Per thread, so that two modules opened on two threads each find their own folder.
thread_local std::string CurrentBaseDirectory;

} // namespace

BRELT_DEFINE_CLASS(TSQLiteTable, TDataSet,
                   builder.Creatable()
                       .Property("DatabaseName", &TSQLiteTable::DatabaseName, &TSQLiteTable::SetDatabaseName)
                       .Property("TableName", &TSQLiteTable::TableName, &TSQLiteTable::SetTableName))

TSQLiteTable::TSQLiteTable(TComponent* owner) : TDataSet(owner), FBaseDirectory(CurrentBaseDirectory) {}

std::string TSQLiteTable::DatabasePath() const {
    const std::filesystem::path database(FDatabaseName);
    // With the base /app/forms, ../data/shop.db becomes /app/data/shop.db; the folding works on
    // the text alone, so the file need not exist.
    if (FDatabaseName.empty() || database.is_absolute() || FBaseDirectory.empty())
        return FDatabaseName;
    return (std::filesystem::path(FBaseDirectory) / database).lexically_normal().string();
}

void TSQLiteTable::RefreshFieldDefs() {
    const std::string who = Name().empty() ? std::string() : Name() + ": ";
    if (FDatabaseName.empty())
        throw EDatabaseError(who + "no DatabaseName given");
    if (FTableName.empty())
        throw EDatabaseError(who + "no TableName given");
    std::vector<TSQLiteColumn> columns;
    try {
        columns = ReadSQLiteTableColumns(DatabasePath(), FTableName);
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(who + e.Message);
    }
    // Cleared after the read has succeeded, since a failed read must leave the old definitions
    // standing.
    TFieldDefs& defs = *FieldDefs();
    defs.Clear();
    for (const TSQLiteColumn& column : columns) {
        const TDeclaredFieldType type = FieldTypeFromDeclaredType(column.DeclaredType);
        defs.Add(column.Name, type.DataType, type.Size);
    }
}

void TSQLiteTable::Loaded() {
    TDataSet::Loaded();
    if (!FDatabaseName.empty() && !FTableName.empty())
        RefreshFieldDefs();
}

// Scopes must end in the reverse order of their creation, or a folder already left comes back into
// force.
TSQLiteBaseDirectoryScope::TSQLiteBaseDirectoryScope(std::string folder)
    : FPrevious(std::exchange(CurrentBaseDirectory, std::move(folder))) {}

TSQLiteBaseDirectoryScope::~TSQLiteBaseDirectoryScope() { CurrentBaseDirectory = std::move(FPrevious); }
