#pragma once
// A dataset over a table of an SQLite database file. At design time it gives the table's
// structure: when a load ends (Loaded), or when RefreshFieldDefs is called, FieldDefs are
// replaced by the table's columns, each typed by FieldTypeFromDeclaredType. The file is opened
// read-only and never written (see SQLiteSchema.h); every failure raises EDatabaseError and
// leaves FieldDefs as they were.
//
// A relative DatabaseName counts from BaseDirectory, the folder of the module that holds the
// table; it is no published property, since it belongs to where the module file lies and not
// in it. A table takes it, when created, from the TSQLiteBaseDirectoryScope that the thread
// holds (the host opens a module inside one); with none and none set, the current folder.
#include "platform/db/DataSet.h"

#include <string>

class TSQLiteTable : public TDataSet {
    BRELT_CLASS(TSQLiteTable)

    explicit TSQLiteTable(TComponent* owner);

    std::string DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const std::string& value) { FDatabaseName = value; }
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& value) { FTableName = value; }

    std::string BaseDirectory() const { return FBaseDirectory; }
    void SetBaseDirectory(const std::string& value) { FBaseDirectory = value; }
    // DatabaseName resolved against BaseDirectory: the file that is opened.
    std::string DatabasePath() const;

    // Raises EDatabaseError when DatabaseName or TableName is empty, as well as on every failure
    // to read the table's columns.
    void RefreshFieldDefs();

    // Reads the structure when both DatabaseName and TableName are set; a table that names
    // neither or only one of them, as when it was just dropped on a module, keeps its FieldDefs.
    void Loaded() override;

private:
    std::string FDatabaseName;
    std::string FTableName;
    std::string FBaseDirectory;
};

// While one lives, each TSQLiteTable created on this thread takes folder as its BaseDirectory.
// Scopes nest; the destructor brings back the folder that was in force before.
class TSQLiteBaseDirectoryScope {
public:
    explicit TSQLiteBaseDirectoryScope(std::string folder);
    ~TSQLiteBaseDirectoryScope();
    TSQLiteBaseDirectoryScope(const TSQLiteBaseDirectoryScope&) = delete;
    TSQLiteBaseDirectoryScope& operator=(const TSQLiteBaseDirectoryScope&) = delete;

private:
    std::string FPrevious;
};
