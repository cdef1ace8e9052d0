/*
 * Holds the constant table of connection component classes and translates between names and
 * enumerators. A class name goes to FindConnectionClass, which first brings SQLdb's versioned
 * MySQL classes to their shared row and then searches the table. A row without a fixed Driver has
 * a DriverSetting instead, and a driver name found there is turned into an enumerator by
 * DriverFromName. The text functions go the other way, from enumerator to a name for messages.
 * Nothing here changes after it is built, so the functions can be called in any order.
 */
#include "platform/db/live/ConnectionClasses.h"

#include "platform/classes/ClassNameTable.h"
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Strings.h"

#include <string>

namespace {

// FireDAC's TFDConnection keeps everything in Params; dbExpress's TSQLConnection names its
// driver in DriverName and keeps the rest in Params; SQLdb's connections publish properties
// and keep the rest (the port) in Params, with a class for each MySQL client version, all
// alike (one row, TMySQLConnection, serves them); Zeos publishes properties and its Protocol names the driver; IBX's
// TIBDatabase names the database in DatabaseName and keeps the login in Params.
constexpr TConnectionClass Classes[] = {
    {.ClassName = "TFDConnection",
     .Library = TLiveLibrary::FireDAC,
     .ParamsProperty = "Params.Strings",
     .DriverSetting = {"DriverID"},
     .Database = {"Database"},
     .Host = {"Server"},
     .Port = {"Port"},
     .User = {"User_Name"},
     .Password = {"Password"},
     .Definition = {"ConnectionDefName", "ConnectionDef"},
     .CharacterSet = {"CharacterSet"},
     .Protocol = {"Protocol"}},
    {.ClassName = "TSQLConnection",
     .Library = TLiveLibrary::dbExpress,
     .ParamsProperty = "Params.Strings",
     .DriverSetting = {"DriverName"},
     .Database = {"Database"},
     .Host = {"HostName"},
     .User = {"User_Name"},
     .Password = {"Password"},
     .CharacterSet = {"ServerCharSet"}},
    {.ClassName = "TSQLite3Connection",
     .Library = TLiveLibrary::SQLdb,
     .Driver = TLiveDriver::SQLite,
     .ParamsProperty = "Params.Strings",
     .Database = {"DatabaseName"}},
    {.ClassName = "TPQConnection",
     .Library = TLiveLibrary::SQLdb,
     .Driver = TLiveDriver::PostgreSQL,
     .ParamsProperty = "Params.Strings",
     .Database = {"DatabaseName"},
     .Host = {"HostName"},
     .Port = {"Port"},
     .User = {"UserName"},
     .Password = {"Password"}},
    {.ClassName = "TIBConnection",
     .Library = TLiveLibrary::SQLdb,
     .Driver = TLiveDriver::Firebird,
     .ParamsProperty = "Params.Strings",
     .Database = {"DatabaseName"},
     .Host = {"HostName"},
     .Port = {"Port"},
     .User = {"UserName"},
     .Password = {"Password"},
     .CharacterSet = {"CharSet"}},
    {.ClassName = "TMySQLConnection",
     .Library = TLiveLibrary::SQLdb,
     .Driver = TLiveDriver::MySQL,
     .ParamsProperty = "Params.Strings",
     .Database = {"DatabaseName"},
     .Host = {"HostName"},
     .Port = {"Port"},
     .User = {"UserName"},
     .Password = {"Password"},
     .CharacterSet = {"CharSet"}},
    {.ClassName = "TZConnection",
     .Library = TLiveLibrary::Zeos,
     .ParamsProperty = "Properties.Strings",
     .DriverSetting = {"Protocol"},
     .Database = {"Database"},
     .Host = {"HostName"},
     .Port = {"Port"},
     .User = {"User"},
     .Password = {"Password"},
     .CharacterSet = {"ClientCodepage", "codepage", "lc_ctype"}},
    {.ClassName = "TIBDatabase",
     .Library = TLiveLibrary::IBX,
     .Driver = TLiveDriver::Firebird,
     .ParamsProperty = "Params.Strings",
     .Database = {"DatabaseName"},
     .User = {"user_name"},
     .Password = {"password"},
     .CharacterSet = {"lc_ctype"}},
};

// SQLdb's TMySQL40Connection to TMySQL80Connection, which TMySQLConnection's row serves.
bool IsSQLdbMySQLClass(std::string_view className) {
    // Compared as text, so a version that is not listed, such as "58", is no match even where the
    // rest of the name fits.
    constexpr std::string_view Versions[] = {"40", "41", "50", "51", "55", "56", "57", "80"};
    constexpr std::string_view Prefix = "TMySQL";
    constexpr std::string_view Suffix = "Connection";
    // The length is tested first, so that the substr calls below stay inside the name: 6 + 2 + 10
    // = 18 characters. "TMySQL57Connection" splits into "TMySQL", "57" and "Connection";
    // "TMySQLConnection" has 16 and is refused here, but needs no mapping since it is the row's
    // own name.
    if (className.size() != Prefix.size() + 2 + Suffix.size() ||
        !SameText(className.substr(0, Prefix.size()), Prefix) || !SameText(className.substr(Prefix.size() + 2), Suffix))
        return false;
    for (const std::string_view version : Versions)
        if (className.substr(Prefix.size(), 2) == version)
            return true;
    return false;
}

} // namespace

const TConnectionClass* FindConnectionClass(std::string_view className) {
    // The view is pointed at a literal, which outlives the search, and the caller's text is left
    // alone.
    if (IsSQLdbMySQLClass(className))
        className = "TMySQLConnection";
    return FindClassRow(std::span<const TConnectionClass>(Classes), className);
}

TLiveDriver DriverFromName(std::string_view name) {
    // Blanks around the name and its case are dropped once here, so the tests below need lower
    // case only: " PG " becomes "pg".
    const std::string lower = LowerCase(Trim(std::string(name)));
    // The prefix includes the hyphen, so "sqlite-3" is taken while "sqlite4" stays Unknown.
    if (lower == "sqlite" || lower == "sqlite3" || lower.starts_with("sqlite-"))
        return TLiveDriver::SQLite;
    if (lower == "pg" || lower == "postgres" || lower == "postgresql" || lower.starts_with("postgresql-"))
        return TLiveDriver::PostgreSQL;
    // The two short names must match whole, since as prefixes they would take in unrelated names;
    // the long ones match with any ending, as in "firebird-3.0".
    if (lower == "ib" || lower == "fb" || lower.starts_with("firebird") || lower.starts_with("interbase"))
        return TLiveDriver::Firebird;
    if (lower.starts_with("mysql") || lower.starts_with("mariadb"))
        return TLiveDriver::MySQL;
    return TLiveDriver::Unknown;
}

std::string_view DriverText(TLiveDriver driver) {
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // an enumerator added without a text. Unknown leaves the switch for the text at the end.
    switch (driver) {
    case TLiveDriver::SQLite:
        return "SQLite";
    case TLiveDriver::PostgreSQL:
        return "PostgreSQL";
    case TLiveDriver::Firebird:
        return "Firebird";
    case TLiveDriver::MySQL:
        return "MySQL";
    case TLiveDriver::Unknown:
        break;
    }
    return "an unknown driver";
}

std::string ReadDriversText() {
    std::string text;
    // The separator goes before each name but the first, when text is still empty. The view is
    // made a std::string because + does not join a const char* to a string_view.
    for (const TLiveDriver driver : ReadDrivers)
        text += (text.empty() ? "" : ", ") + std::string(DriverText(driver));
    return text;
}

std::string_view LibraryText(TLiveLibrary library) {
    switch (library) {
    case TLiveLibrary::FireDAC:
        return "FireDAC";
    case TLiveLibrary::dbExpress:
        return "dbExpress";
    case TLiveLibrary::IBX:
        return "IBX";
    case TLiveLibrary::Zeos:
        return "Zeos";
    case TLiveLibrary::SQLdb:
        return "SQLdb";
    }
    // Each enumerator returns above; this only gives the function a value for a number outside the
    // enumeration.
    return "";
}
