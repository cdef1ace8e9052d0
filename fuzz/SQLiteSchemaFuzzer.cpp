// The SQLite schema reader on any bytes as a database file, as a module's TSQLiteTable opens
// one, and the mapping of declared types on what it reads. The input is a table's name, a line
// break, and the bytes of the database file. The reader's outcomes are the table's columns or
// an EDatabaseError; any other exception escapes and counts as a finding. It never writes a
// file beside the database, and every declared type maps to a size within the bounds.
#include "fuzz/FuzzCheck.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteFieldType.h"
#include "platform/db/SQLiteSchema.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// One folder for the process, holding only the database file between runs.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-sqlite-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void CheckDeclaredType(const std::string& declared) {
    const TDeclaredFieldType type = FieldTypeFromDeclaredType(declared);
    FuzzCheck(type.Size >= 0 && type.Size <= 32767, "a size lies within 0 and 32767");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineBreak = input.find('\n');
    const std::string table(input.substr(0, lineBreak == std::string_view::npos ? 0 : lineBreak));
    const std::string_view bytes = lineBreak == std::string_view::npos ? input : input.substr(lineBreak + 1);
    CheckDeclaredType(table);

    const std::filesystem::path database = Folder() / "fuzz.db";
    {
        std::ofstream out(database, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        const std::vector<TSQLiteColumn> columns = ReadSQLiteTableColumns(database.string(), table);
        FuzzCheck(!columns.empty(), "a table that is found has columns");
        for (const TSQLiteColumn& column : columns)
            CheckDeclaredType(column.DeclaredType);
    } catch (const EDatabaseError&) {
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        (void)entry;
        ++files;
    }
    FuzzCheck(files == 1, "no file is created beside the database");
    return 0;
}
