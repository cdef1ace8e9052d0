#pragma once
// Reads the columns of one table (or view) of an SQLite database file, without ever writing
// the file or creating one beside it: the connection is read-only, a missing file is reported
// and not created, and a database in WAL mode with no WAL file is read as immutable, since a
// read-only connection would otherwise create its -wal and -shm files. The table's name is
// passed to SQLite as a bound parameter, never as part of the SQL text.
//
// Raises EDatabaseError naming the file (and the table) and the cause: the file is not there,
// cannot be opened or is no database, or holds no table of that name. The connection is
// closed before the function returns, whatever happens.
#include <string>
#include <vector>

struct TSQLiteColumn {
    std::string Name;
    std::string DeclaredType; // as the schema declares it, "" for none

    friend bool operator==(const TSQLiteColumn&, const TSQLiteColumn&) = default;
};

// A relative path counts from the current folder.
std::vector<TSQLiteColumn> ReadSQLiteTableColumns(const std::string& databaseFile,
                                                  const std::string& tableName);
