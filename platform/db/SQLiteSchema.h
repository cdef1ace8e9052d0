#pragma once
// Reads the columns of one table (or view) of an SQLite database file, without ever writing
// the file or creating or changing one beside it: the connection is read-only, a missing file is
// reported and not created, a database in WAL mode whose log holds nothing is read as
// immutable, and one whose log holds something is read through its existing -shm file, which
// is only read. Where the log has no -shm file, reading it would create one: that is an error
// that says so. The columns are those a SELECT * gives, generated ones included; the hidden
// columns of a virtual table are left out. The table's name is passed to SQLite as a bound
// parameter, never as part of the SQL text.
//
// Raises EDatabaseError naming the file (and the table) and the cause: the file is not there,
// is no regular file, cannot be opened or is no database, or holds no table of that name. The
// connection is closed before the function returns, whatever happens.
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

struct TSQLiteColumn {
    std::string Name;
    std::string DeclaredType; // as the schema declares it, "" for none

    friend bool operator==(const TSQLiteColumn&, const TSQLiteColumn&) = default;
};

// One read-only connection to a database file, for reading several tables and statements: the
// functions below make one for each call. The constructor raises EDatabaseError as above when
// the file cannot be opened; the connection is closed with the reader.
class TSQLiteSchemaReader {
public:
    explicit TSQLiteSchemaReader(const std::string& databaseFile);
    ~TSQLiteSchemaReader();
    TSQLiteSchemaReader(const TSQLiteSchemaReader&) = delete;
    TSQLiteSchemaReader& operator=(const TSQLiteSchemaReader&) = delete;

    std::vector<TSQLiteColumn> TableColumns(const std::string& tableName) const;
    std::vector<TSQLiteColumn> QueryColumns(const std::string& statement) const;

    struct TClose {
        void operator()(sqlite3* db) const;
    };

private:
    std::string FName; // the absolute path
    std::unique_ptr<sqlite3, TClose> FDatabase;
};

// A relative path counts from the current folder.
std::vector<TSQLiteColumn> ReadSQLiteTableColumns(const std::string& databaseFile, const std::string& tableName);

// The result columns of one statement, with the declared types of the table columns they come
// from ("" for an expression), from the same read-only connection: the statement is prepared,
// never stepped, so that nothing of it runs. Raises EDatabaseError as above, and when the text
// is not one statement, does not prepare, or is one that would write.
std::vector<TSQLiteColumn> ReadSQLiteQueryColumns(const std::string& databaseFile, const std::string& statement);
