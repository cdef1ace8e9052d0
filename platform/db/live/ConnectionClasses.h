#pragma once
// The connection components of the data-access libraries that the host can follow to a
// database, and where each keeps its settings in a module. One row a class: to understand
// another library, add its row.
//
// A setting's names are looked up first as a property of the component (DatabaseName =
// 'shop.db'), then as a NAME=VALUE line of its ParamsProperty (Params.Strings = ('Database=
// shop.db')), names compared without regard to the case of A to Z; the first name found wins.
// Driver is fixed for a class that serves one database; Unknown means that the DriverSetting
// names the driver (DriverID=SQLite, Protocol = 'postgresql-9'), as DriverFromName reads it.
#include <array>
#include <string_view>

enum class TLiveDriver { Unknown, SQLite, PostgreSQL };

using TSettingNames = std::array<std::string_view, 2>; // an empty name ends the list

struct TConnectionClass {
    std::string_view ClassName;
    TLiveDriver Driver;
    std::string_view ParamsProperty;
    TSettingNames DriverSetting;
    TSettingNames Database;
    TSettingNames Host;
    TSettingNames Port;
    TSettingNames User;
    TSettingNames Password;
    // Names a connection definition of the file given with --connections, whose settings the
    // component's own then override.
    TSettingNames Definition;
};

// The row of that class (names compared without case), or null.
const TConnectionClass* FindConnectionClass(std::string_view className);

// SQLite for "SQLite", "sqlite-3", "sqlite3"; PostgreSQL for "PG", "postgres", "postgresql",
// "postgresql-9"; Unknown for anything else.
TLiveDriver DriverFromName(std::string_view name);

// "SQLite", "PostgreSQL", or "an unknown driver".
std::string_view DriverText(TLiveDriver driver);
