#pragma once
// The tables of the storage modules that the host's tests edit: a category table whose fields
// fit every role, and an item table with a path field and one too short for it (Notes).

inline constexpr const char* StorageSchema = R"(
CREATE TABLE categories (ID INTEGER PRIMARY KEY, Data TEXT, ListType VARCHAR(32), ServiceName VARCHAR(255),
                         SyncToken VARCHAR(255), UserName NVARCHAR(128));
CREATE TABLE items (ID INTEGER PRIMARY KEY, CategoryID INTEGER, Data TEXT, ContentType VARCHAR(100),
                    ItemState VARCHAR(32), ETag VARCHAR(64), Path VARCHAR(255), ModifiedDate DATETIME,
                    CreationDate DATETIME, Notes VARCHAR(10));
)";
