#pragma once
// The storage modules that the host's tests open, and the database behind them: a category
// table whose fields fit every role, and an item table with a path field and one too short for
// it (Notes). Each test puts its module together from the pieces here, so that it shows only
// what its own module holds besides.
#include <string>

inline constexpr const char* StorageSchema = R"(
CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), ServiceName VARCHAR(255),
                         SyncToken VARCHAR(255), UserName NVARCHAR(128));
CREATE TABLE items (ID INTEGER PRIMARY KEY, CategoryID INTEGER, Data TEXT, ContentType VARCHAR(100),
                    ItemState VARCHAR(32), ETag VARCHAR(64), Path VARCHAR(255), ModifiedDate DATETIME,
                    CreationDate DATETIME, Notes VARCHAR(10));
)";

// The two tables of the database file, Categories and Items, and their data sources
// CategorySource and ItemSource, as children of a module's root.
inline std::string StorageTables(const std::string& database = "storage.db") {
    return "  object Categories: TSQLiteTable\n"
           "    DatabaseName = '" +
           database +
           "'\n"
           "    TableName = 'categories'\n"
           "  end\n"
           "  object Items: TSQLiteTable\n"
           "    DatabaseName = '" +
           database +
           "'\n"
           "    TableName = 'items'\n"
           "  end\n"
           "  object CategorySource: TDataSource\n"
           "    DataSet = Categories\n"
           "  end\n"
           "  object ItemSource: TDataSource\n"
           "    DataSet = Items\n"
           "  end\n";
}

// A storage's mapping onto them with every role set: the categories' roles all fit, the items'
// path is the too short Notes.
inline constexpr const char* WholeMapping = "    FieldMapping.CategoryMapping.DataSource = CategorySource\n"
                                            "    FieldMapping.CategoryMapping.DataField = 'Data'\n"
                                            "    FieldMapping.CategoryMapping.ListTypeField = 'ListType'\n"
                                            "    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'\n"
                                            "    FieldMapping.CategoryMapping.UsernameField = 'UserName'\n"
                                            "    FieldMapping.CategoryMapping.ServiceField = 'ServiceName'\n"
                                            "    FieldMapping.ItemMapping.DataSource = ItemSource\n"
                                            "    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'\n"
                                            "    FieldMapping.ItemMapping.PathField = 'Notes'\n";
