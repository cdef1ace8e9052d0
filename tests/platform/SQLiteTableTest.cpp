// The SQLite-backed dataset: the mapping of declared types, and the structure of real
// database files that each test creates in a folder of its own, read without ever writing them,
// with every failure reported and no name ever taken as SQL.
#include "platform/db/SQLiteTable.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/SQLiteSchema.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/ParserError.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Maps declared column types to field types and reads table structure from real SQLite files into
// field definitions, directly or while a module loads from text. The fixture initialises the class
// and database units, makes a temporary folder and creates a small database in it, so a test
// starts from a fresh file. The helpers reduce field definitions, errors and folder contents to
// values that can be compared. Tests on reading take a snapshot of the files first and compare it
// afterwards, so set-up that writes must come before the snapshot.
struct TDbUnits {
    TDbUnits() {
        ClassesInitialization();
        DBInitialization();
    }
    ~TDbUnits() {
        DBFinalization();
        ClassesFinalization();
    }
};

// Runs the statements on a database file that it creates, through the C API alone.
void CreateDatabase(const fs::path& file, const std::string& sql) {
    // The handle starts as null because SQLite sets it even when opening fails, except when it
    // cannot allocate one. That is why the handle is closed whatever the result, and why a null
    // one is reported as lack of memory.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    const bool ok = rc == SQLITE_OK && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    // The text is copied into a string here because both sources of it go away next: sqlite3_free
    // releases the error buffer, and closing the connection ends the life of what sqlite3_errmsg
    // returns.
    const std::string message = error != nullptr ? error : (db != nullptr ? sqlite3_errmsg(db) : "no memory");
    sqlite3_free(error);
    sqlite3_close(db);
    if (!ok)
        throw std::runtime_error("cannot create " + file.string() + ": " + message);
}

// The column types are chosen to give different field types, and Anything has no declared type at
// all. BooksDefs lists the expected result in the same order, so the two must change together.
const char* const BooksSchema = "CREATE TABLE Books (ID INTEGER PRIMARY KEY, Title NVARCHAR(120), "
                                "Price NUMERIC(10, 2), Added DATETIME, Notes TEXT, Cover BLOB, Code CHAR(4), "
                                "Anything);"
                                "INSERT INTO Books (Title) VALUES ('Dune');";

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A directory is iterated in no particular order. The sorted set makes two listings of the same
// folder equal, and gives FolderState a fixed order as well.
std::set<std::string> FolderEntries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What opening a database must leave exactly as it was: the folder's entries, the file's
// bytes and its modification time to the nanosecond.
struct TFileState {
    std::set<std::string> Entries;
    std::string Bytes;
    long long MTimeSeconds = 0;
    long long MTimeNanoseconds = 0;

    // The entries are those of the parent folder, so a journal or log file that appears beside the
    // database makes two states differ even if the database itself is untouched. A file that
    // cannot be examined throws instead of yielding an empty state that might compare equal.
    static TFileState Of(const fs::path& file) {
        struct stat st {};
        if (stat(file.c_str(), &st) != 0)
            throw std::runtime_error("cannot stat " + file.string());
        return {FolderEntries(file.parent_path()), ReadBytes(file), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
    bool operator==(const TFileState&) const = default;
};

struct TDefSummary {
    std::string Name;
    TFieldType DataType;
    int Size;
    bool operator==(const TDefSummary&) const = default;
};

// Lets GoogleTest print a definition readably when a comparison fails, for example Title with its
// type name and (120), instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TDefSummary& def) {
    return out << def.Name << ":" << FieldTypeName(def.DataType) << "(" << def.Size << ")";
}

// Copies the values out of the dataset, so the result can be compared as a whole, order included,
// and does not depend on the definitions staying alive.
std::vector<TDefSummary> Defs(const TDataSet& dataSet) {
    std::vector<TDefSummary> defs;
    for (int i = 0; i < dataSet.FieldDefs()->Count(); ++i) {
        const TFieldDef* def = dataSet.FieldDefs()->Items(i);
        defs.push_back({def->Name(), def->DataType(), def->Size()});
    }
    return defs;
}

// Catches the platform's Exception and nothing else, so another kind of exception escapes and
// fails the test. The text for no error is not empty, so success cannot be confused with an
// exception that has an empty message.
template <class F> std::string ErrorOf(F&& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message;
    }
    return "(no error)";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(SQLiteFieldType, DeclaredTypesMapByTheFirstPrefixThatStartsThem) {
    using enum TFieldType;
    struct TCase {
        const char* Declared;
        TFieldType DataType;
        int Size;
    };
    // Order decides between overlapping prefixes, and the size in brackets is read separately. A
    // missing, zero, negative, unreadable or unclosed size becomes 255. A size above 32767 is cut
    // to 32767, even one with twenty digits that would overflow an integer. For NUMERIC and
    // DECIMAL the scale decides: (10, 2) gives BCD, while (10), (10,0) and no brackets give a
    // large integer.
    const TCase cases[] = {
        {"INT", ftInteger, 0},
        {"integer", ftInteger, 0},     // INT starts INTEGER; case does not count
        {"  Integer  ", ftInteger, 0}, // surrounding blanks do not count
        {"INT64", ftInteger, 0},       // a prefix, not a word
        {"LARGEINT", ftLargeint, 0},
        {"BIGINT", ftLargeint, 0},
        {"UNSIGNED BIG INT", ftString, 255}, // starts with none of them
        {"SMALLINT", ftSmallint, 0},
        {"TINYINT", ftSmallint, 0},
        {"WORD", ftWord, 0},
        {"BOOLEAN", ftBoolean, 0},
        {"BOOL", ftString, 255}, // BOOLEAN does not start BOOL
        {"REAL", ftFloat, 0},
        {"FLOAT", ftFloat, 0},
        {"DOUBLE PRECISION", ftFloat, 0},
        {"TIMESTAMP", ftDateTime, 0}, // listed before TIME
        {"DATETIME", ftDateTime, 0},  // listed before DATE
        {"DATE", ftDate, 0},
        {"TIME", ftTime, 0},
        {"CURRENCY", ftCurrency, 0},
        {"MONEY", ftCurrency, 0},
        {"VARCHAR(50)", ftString, 50},
        {"varchar ( 50 )", ftString, 50}, // SQLite keeps the blanks of the schema
        {"VARCHAR", ftString, 255},
        {"VARCHAR(0)", ftString, 255}, // no usable size
        {"VARCHAR(-5)", ftString, 255},
        {"VARCHAR(40000)", ftString, 32767},
        {"VARCHAR(99999999999999999999)", ftString, 32767},
        {"VARCHAR(abc)", ftString, 255},
        {"VARCHAR(12", ftString, 255}, // unclosed
        {"CHAR(10)", ftFixedChar, 10},
        {"CHARACTER(20)", ftFixedChar, 20}, // CHAR starts CHARACTER
        {"CHARACTER VARYING(30)", ftFixedChar, 30},
        {"NUMERIC(10, 2)", ftBCD, 0}, // a scale: BCD, Size 0 as for every non-string type
        {"DECIMAL(18,4)", ftBCD, 0},
        {"NUMERIC(10)", ftLargeint, 0},   // no scale
        {"NUMERIC(10,0)", ftLargeint, 0}, // scale 0: whole numbers
        {"NUMERIC", ftLargeint, 0},
        {"DECIMAL", ftLargeint, 0},
        {"TEXT", ftMemo, 0},
        {"TEXT(100)", ftMemo, 0}, // a memo has no size
        {"CLOB", ftMemo, 0},
        {"BLOB", ftBlob, 0},
        {"NCHAR(3)", ftFixedWideChar, 3},
        {"NVARCHAR(120)", ftWideString, 120}, // NCHAR does not start NVARCHAR
        {"NVARCHAR", ftWideString, 255},
        {"NATIVE CHARACTER(70)", ftString, 70}, // none of them; a string still takes its size
        {"NCLOB", ftWideMemo, 0},
        {"VARBINARY(16)", ftVarBytes, 16},
        {"VARBINARY", ftVarBytes, 255},
        {"BINARY(8)", ftBytes, 8},
        {"", ftString, 255}, // no declared type
        {"JSON", ftString, 255},
        {"\xC3\x9C"
         "BER",
         ftString, 255}, // non-ASCII: no prefix matches
    };
    for (const TCase& c : cases) {
        const TDeclaredFieldType actual = FieldTypeFromDeclaredType(c.Declared);
        // Comparing names instead of enum values makes a failure show the two types in words.
        EXPECT_EQ(FieldTypeName(actual.DataType), FieldTypeName(c.DataType)) << "declared type '" << c.Declared << "'";
        EXPECT_EQ(actual.Size, c.Size) << "declared type '" << c.Declared << "'";
    }
}

class SQLiteTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest makes a new fixture for each test, so a test may alter or replace this
        // database without affecting another.
        Database = Folder.Path() / "books.db";
        CreateDatabase(Database, BooksSchema);
    }

    // Shows the mapping on a whole table: NVARCHAR(120) gives a wide string of 120, NUMERIC(10, 2)
    // gives BCD with size 0 because of its scale, and the column without a type falls back to a
    // string of 255.
    std::vector<TDefSummary> BooksDefs() const {
        using enum TFieldType;
        return {{"ID", ftInteger, 0},     {"Title", ftWideString, 120}, {"Price", ftBCD, 0},
                {"Added", ftDateTime, 0}, {"Notes", ftMemo, 0},         {"Cover", ftBlob, 0},
                {"Code", ftFixedChar, 4}, {"Anything", ftString, 255}};
    }

    // Declared first so that it is constructed before the other members and destroyed after them.
    // Tables local to a test are gone before finalization runs.
    TDbUnits Units;
    TTempFolder Folder;
    fs::path Database;
};

TEST_F(SQLiteTableTest, LoadingAModuleReadsTheTableIntoFieldDefs) {
    // Three things are set up to go wrong if handled carelessly: a path with a folder and .. that
    // must reduce to books.db, a table name in other case than the schema's, and a stored
    // definition named Stale that the real columns must replace.
    const std::string text = R"(object Module1: TDataModule
  object Books: TSQLiteTable
    DatabaseName = 'data/../books.db'
    TableName = 'books'
    FieldDefs = <
      item
        Name = 'Stale'
        DataType = ftInteger
      end>
  end
  object Blank: TSQLiteTable
  end
end
)";
    std::unique_ptr<TComponent> module;
    {
        // The scope supplies the base directory while components are created. It closes before the
        // checks, which shows that the table keeps the directory it was given.
        TSQLiteBaseDirectoryScope scope(Folder.Path().string());
        module = CreateComponentFromText(text, "Module1.dfm", nullptr);
    }
    auto* books = ObjectCast<TSQLiteTable>(module->FindComponent("Books"));
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->BaseDirectory(), Folder.Path().string()) << "taken from the scope the load ran in";
    EXPECT_EQ(books->DatabasePath(), Database.string()) << "relative to the module's folder";
    EXPECT_EQ(Defs(*books), BooksDefs()) << "the schema replaces the stored definitions; table names ignore case";

    auto* blank = ObjectCast<TSQLiteTable>(module->FindComponent("Blank"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->FieldDefs()->Count(), 0) << "a table that names nothing loads without reading";
    // Loading skips a table with no names, but an explicit refresh must report it. The message
    // starts with the component's name so that the user can find it.
    EXPECT_TRUE(Contains(ErrorOf([&] { blank->RefreshFieldDefs(); }), "Blank: no DatabaseName given"));

    TSQLiteTable later(nullptr);
    EXPECT_EQ(later.BaseDirectory(), "") << "the scope ended with the load";
}

TEST_F(SQLiteTableTest, ReadingNeverWritesTheDatabaseOrCreatesFilesBesideIt) {
    // A read-only connection to a database in WAL mode would create its -wal and -shm files.
    const fs::path wal = Folder.Path() / "wal.db";
    // Closing the last connection brings the log into the database and removes it, so the file
    // lies alone while its header still says WAL. That is the state in which an ordinary reader
    // would create the two extra files.
    CreateDatabase(wal, std::string("PRAGMA journal_mode=WAL;") + BooksSchema);
    for (const fs::path& file : {Database, wal}) {
        const TFileState before = TFileState::Of(file);
        TSQLiteTable table(nullptr);
        table.SetDatabaseName(file.string());
        table.SetTableName("Books");
        table.RefreshFieldDefs();
        EXPECT_EQ(Defs(table), BooksDefs()) << file;
        // Compared while the table object still exists, so files that would vanish again on its
        // destruction are noticed too.
        EXPECT_TRUE(TFileState::Of(file) == before) << file << ": the file changed or files appeared beside it; now "
                                                    << ::testing::PrintToString(FolderEntries(Folder.Path()));
    }
}

TEST_F(SQLiteTableTest, FailuresNameTheCauseAndTheFileAndKeepFieldDefs) {
    fs::create_directory(Folder.Path() / "folder.db");
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The kind of
    // file has to be checked without such a wait, or this test would hang instead of failing.
    ASSERT_EQ(mkfifo((Folder.Path() / "fifo.db").c_str(), 0600), 0);
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // case reads it.
    std::ofstream(Folder.Path() / "notes.db") << "These are notes, not a database, though long enough for a header.";
    const std::string missing = (Folder.Path() / "missing.db").string();
    struct TCase {
        const char* Name;
        std::string DatabaseName;
        std::string TableName;
        std::string Expected;
    };
    // Relative names are joined to the base directory, while /dev/zero is absolute and must appear
    // in the message unchanged. Some expected texts are just the telling part, because the check
    // looks for them within the whole message.
    const TCase cases[] = {
        {"missing file", "missing.db", "Books", "Books: database file '" + missing + "' not found"},
        {"missing table", "books.db", "Authors",
         "Books: table 'Authors' not found in database file '" + Database.string() + "'"},
        {"a folder", "folder.db", "Books", "it is a folder"},
        {"a FIFO, which would never end", "fifo.db", "Books", "it is not a regular file"},
        {"a device", "/dev/zero", "Books", "cannot open database file '/dev/zero': it is not a regular file"},
        {"no database", "notes.db", "Books", "cannot read database file '" + (Folder.Path() / "notes.db").string()},
        {"no table name", "books.db", "", "Books: no TableName given"},
    };
    for (const TCase& c : cases) {
        TComponent module(nullptr);
        TSQLiteTable table(&module);
        table.SetName("Books");
        table.SetBaseDirectory(Folder.Path().string());
        // A definition that no database here contains. If a failed refresh cleared or partly
        // filled the list before finding the error, the comparison below would show it.
        table.FieldDefs()->Add("Kept", TFieldType::ftInteger);
        table.SetDatabaseName(c.DatabaseName);
        table.SetTableName(c.TableName);
        const std::string error = ErrorOf([&] { table.RefreshFieldDefs(); });
        EXPECT_TRUE(Contains(error, c.Expected)) << c.Name << ": " << error;
        EXPECT_EQ(Defs(table), (std::vector<TDefSummary>{{"Kept", TFieldType::ftInteger, 0}}))
            << c.Name << ": a failure must leave the definitions as they were";
    }
    EXPECT_FALSE(fs::exists(missing)) << "opening a missing database must not create it";
}

TEST_F(SQLiteTableTest, AFailureWhileLoadingNamesTheModuleAndThePlace) {
    const std::string text = "object Module1: TDataModule\n"
                             "  object Books: TSQLiteTable\n"
                             "    DatabaseName = 'gone.db'\n"
                             "    TableName = 'Books'\n"
                             "  end\n"
                             "end\n";
    // Has to stay alive through the load, because the relative name gone.db is resolved against
    // its folder.
    TSQLiteBaseDirectoryScope scope(Folder.Path().string());
    try {
        CreateComponentFromText(text, "Module1.dfm", nullptr);
        FAIL() << "a module whose database is missing must not load";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "Module1.dfm");
        EXPECT_EQ(e.Line, 2) << "the table's object";
        EXPECT_TRUE(Contains(e.Reason, "database file '" + (Folder.Path() / "gone.db").string() + "' not found"))
            << e.Reason;
    }
    EXPECT_FALSE(fs::exists(Folder.Path() / "gone.db"));
}

TEST_F(SQLiteTableTest, TableNamesAreNamesNeverSql) {
    // Adds a second table to the database made by SetUp. In SQL a doubled quote inside a quoted
    // name stands for one, so the table is called Odd " 'Name and its column Quote"d. The snapshot
    // follows, since this step writes.
    CreateDatabase(Database, "CREATE TABLE \"Odd \"\" 'Name\" (\"Quote\"\"d\" VARCHAR(9));");
    const TFileState before = TFileState::Of(Database);

    EXPECT_EQ(ReadSQLiteTableColumns(Database.string(), "Odd \" 'Name"),
              (std::vector<TSQLiteColumn>{{"Quote\"d", "VARCHAR(9)"}}))
        << "a name with both quotes finds its table";

    // The names try to close a double-quoted or single-quoted string, to append a statement, or to
    // use a schema prefix. Pasted into SQL, main.Books would find the table; taken as a name, it
    // matches none.
    const char* const hostile[] = {
        "Books\"",
        "Books'",
        "\"; DROP TABLE Books; --",
        "Books'); DROP TABLE Books; --",
        "Books\"); DROP TABLE Books; --",
        "main.Books",
    };
    for (const char* name : hostile) {
        const std::string error = ErrorOf([&] { ReadSQLiteTableColumns(Database.string(), name); });
        EXPECT_TRUE(Contains(error, "not found in database file")) << name << ": " << error;
    }
    // The length is given because the constructor from a plain C string would stop at the NUL. The
    // seven characters are the five of Books, the NUL and the x.
    EXPECT_THROW(ReadSQLiteTableColumns(Database.string(), std::string("Books\0x", 7)), EDatabaseError)
        << "a NUL must not cut the name to one that exists";
    EXPECT_EQ(ReadSQLiteTableColumns(Database.string(), "Books").size(), 8u) << "the table is still there";
    EXPECT_TRUE(TFileState::Of(Database) == before) << "nothing may have been written";
}

namespace {

// The state of every file in a folder: names, bytes and modification times.
std::vector<TFileState> FolderState(const fs::path& folder) {
    std::vector<TFileState> states;
    for (const std::string& name : FolderEntries(folder))
        states.push_back(TFileState::Of(folder / name));
    return states;
}

} // namespace

// A database in WAL mode whose writer was killed keeps its log (-wal) and shared memory (-shm)
// beside it. Reading it creates or changes nothing there; where the log cannot be read so, the
// error says why.
TEST_F(SQLiteTableTest, AWalDatabaseWithALeftOverLogIsReadWithoutTouchingAnyFile) {
    // The table lives in the log only: the writer is still open when its files are copied.
    const fs::path source = Folder.Path() / "source";
    fs::create_directory(source);
    // This connection stays open until the last case has copied its files. Closing it earlier
    // would bring the log into the database and delete it, leaving nothing to test.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((source / "wal.db").c_str(), &writer), SQLITE_OK);
    // Turning off automatic checkpoints keeps the new table in the log however large the log
    // grows, so the copied database file does not hold it.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, BooksSchema, nullptr, nullptr, nullptr), SQLITE_OK);
    struct TCase {
        const char* Name;
        std::vector<std::string> Files; // copied from the writer's folder
        bool EmptyLog;
        std::string Error; // "" when the table is read
    };
    const TCase cases[] = {
        {"a log and its -shm file", {"wal.db", "wal.db-wal", "wal.db-shm"}, false, ""},
        {"an empty log", {"wal.db", "wal.db-wal"}, true, ""},
        {"a log without its -shm file", {"wal.db", "wal.db-wal"}, false, "without writing beside it"},
    };
    for (const TCase& c : cases) {
        TTempFolder folder;
        for (const std::string& file : c.Files)
            fs::copy_file(source / file, folder.Path() / file);
        if (c.EmptyLog) {
            // The database file alone holds the table: the log was brought into it.
            sqlite3* other = nullptr;
            // A second connection, to the copy, moves the log into the database file and cuts the
            // log to zero bytes. Closing it may also delete the log, so an empty one is created
            // again below, and the -shm file is removed if it is still there.
            ASSERT_EQ(sqlite3_open((folder.Path() / "wal.db").c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
            fs::remove(folder.Path() / "wal.db-shm");
            std::ofstream(folder.Path() / "wal.db-wal", std::ios::trunc);
        }
        // Taken after the files are prepared, because the preparation itself writes to the folder.
        const std::vector<TFileState> before = FolderState(folder.Path());
        TSQLiteTable table(nullptr);
        table.SetDatabaseName((folder.Path() / "wal.db").string());
        table.SetTableName("Books");
        const std::string error = ErrorOf([&] { table.RefreshFieldDefs(); });
        if (c.Error.empty()) {
            EXPECT_EQ(error, "(no error)") << c.Name;
            EXPECT_EQ(Defs(table), BooksDefs()) << c.Name;
        } else {
            EXPECT_TRUE(Contains(error, c.Error)) << c.Name << ": " << error;
        }
        // Checked for the failing case too: a refused read must leave no trace, such as a -shm
        // file created in the attempt.
        EXPECT_TRUE(FolderState(folder.Path()) == before)
            << c.Name << ": a file changed or appeared; now " << ::testing::PrintToString(FolderEntries(folder.Path()));
    }
    sqlite3_close(writer);
}

// Generated columns are columns like any other; the hidden columns of a virtual table are not.
TEST_F(SQLiteTableTest, GeneratedColumnsAreReadAndHiddenOnesLeftOut) {
    // The two generated columns cover both kinds, VIRTUAL and STORED, and both spellings, with and
    // without GENERATED ALWAYS. The full text table brings hidden columns of its own, one named
    // after the table and one named rank.
    CreateDatabase(Database, "CREATE TABLE Lines (Quantity INTEGER, Price NUMERIC(10, 2), "
                             "Total NUMERIC(12, 2) GENERATED ALWAYS AS (Quantity * Price) VIRTUAL, "
                             "Label VARCHAR(40) AS ('x' || Quantity) STORED, Notes TEXT);"
                             "CREATE VIRTUAL TABLE Search USING fts5(Title, Body);");
    // The columns must come in the order of the schema, with the generated ones in their places
    // and their declared types without the expression that follows.
    EXPECT_EQ(ReadSQLiteTableColumns(Database.string(), "Lines"),
              (std::vector<TSQLiteColumn>{{"Quantity", "INTEGER"},
                                          {"Price", "NUMERIC(10, 2)"},
                                          {"Total", "NUMERIC(12, 2)"},
                                          {"Label", "VARCHAR(40)"},
                                          {"Notes", "TEXT"}}));
    // Title and Body are declared without a type, so the type is an empty string, which the type
    // mapping turns into a string of 255.
    EXPECT_EQ(ReadSQLiteTableColumns(Database.string(), "Search"),
              (std::vector<TSQLiteColumn>{{"Title", ""}, {"Body", ""}}));
}
