#include "platform/db/live/ConnectionClasses.h"

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Strings.h"

#include <string>

namespace {

// FireDAC's TFDConnection keeps everything in Params; SQLdb's connections publish properties
// and keep the rest (the port) in Params; Zeos publishes properties and its Protocol names the
// driver.
constexpr TConnectionClass Classes[] = {
    {"TFDConnection",
     TLiveDriver::Unknown,
     "Params.Strings",
     {"DriverID"},
     {"Database"},
     {"Server"},
     {"Port"},
     {"User_Name"},
     {"Password"},
     {"ConnectionDefName", "ConnectionDef"}},
    {"TSQLite3Connection", TLiveDriver::SQLite, "Params.Strings", {}, {"DatabaseName"}, {}, {}, {}, {}, {}},
    {"TPQConnection",
     TLiveDriver::PostgreSQL,
     "Params.Strings",
     {},
     {"DatabaseName"},
     {"HostName"},
     {"Port"},
     {"UserName"},
     {"Password"},
     {}},
    {"TZConnection",
     TLiveDriver::Unknown,
     "Properties.Strings",
     {"Protocol"},
     {"Database"},
     {"HostName"},
     {"Port"},
     {"User"},
     {"Password"},
     {}},
};

} // namespace

const TConnectionClass* FindConnectionClass(std::string_view className) {
    // Asked of every object of a module: most differ from every row in length already.
    for (const TConnectionClass& row : Classes)
        if (row.ClassName.size() == className.size() && SameText(row.ClassName, className))
            return &row;
    return nullptr;
}

TLiveDriver DriverFromName(std::string_view name) {
    const std::string lower = LowerCase(Trim(std::string(name)));
    if (lower == "sqlite" || lower == "sqlite3" || lower.starts_with("sqlite-"))
        return TLiveDriver::SQLite;
    if (lower == "pg" || lower == "postgres" || lower == "postgresql" || lower.starts_with("postgresql-"))
        return TLiveDriver::PostgreSQL;
    return TLiveDriver::Unknown;
}

std::string_view DriverText(TLiveDriver driver) {
    switch (driver) {
    case TLiveDriver::SQLite:
        return "SQLite";
    case TLiveDriver::PostgreSQL:
        return "PostgreSQL";
    case TLiveDriver::Unknown:
        break;
    }
    return "an unknown driver";
}
