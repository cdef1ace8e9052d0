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
// Library says whose mapping of the database's types applies, where the libraries differ.
#include <array>
#include <string>
#include <string_view>

enum class TLiveDriver { Unknown, SQLite, PostgreSQL, Firebird, MySQL };

// Every driver but Unknown, in the order of the enumeration.
inline constexpr TLiveDriver ReadDrivers[] = {TLiveDriver::SQLite, TLiveDriver::PostgreSQL, TLiveDriver::Firebird,
                                              TLiveDriver::MySQL};

enum class TLiveLibrary { FireDAC, dbExpress, IBX, Zeos, SQLdb };

using TSettingNames = std::array<std::string_view, 3>; // an empty name ends the list

struct TConnectionClass {
    std::string_view ClassName;
    TLiveLibrary Library = TLiveLibrary::FireDAC;
    TLiveDriver Driver = TLiveDriver::Unknown;
    std::string_view ParamsProperty;
    TSettingNames DriverSetting{};
    TSettingNames Database{};
    TSettingNames Host{};
    TSettingNames Port{};
    TSettingNames User{};
    TSettingNames Password{};
    // Names a connection definition of the file given with --connections, whose settings the
    // component's own then override.
    TSettingNames Definition{};
    // The client's character set (UTF8, WIN1252), which decides how some libraries map text.
    TSettingNames CharacterSet{};
    // How the client reaches the database, where the library says so apart from the database's
    // name (FireDAC's Protocol=Local or TCPIP).
    TSettingNames Protocol{};
};

// The row of that class (names compared without case), or null. SQLdb's TMySQL40Connection to
// TMySQL80Connection, alike but for the client they load, all find TMySQLConnection's row.
const TConnectionClass* FindConnectionClass(std::string_view className);

// SQLite for "SQLite", "sqlite-3", "sqlite3"; PostgreSQL for "PG", "postgres", "postgresql",
// "postgresql-9"; Firebird for "IB", "FB", "Interbase", "Firebird" and the names that start
// with the last two ("firebird-3.0", "interbase-6"); MySQL for the names that start with
// "mysql" or "mariadb" ("MySQL", "mysql-5", "MariaDB-10"); Unknown for anything else.
TLiveDriver DriverFromName(std::string_view name);

// "SQLite", "PostgreSQL", "Firebird", "MySQL", or "an unknown driver".
std::string_view DriverText(TLiveDriver driver);

// The ReadDrivers' texts, joined by ", ": "SQLite, PostgreSQL, Firebird, MySQL".
std::string ReadDriversText();

// "FireDAC", "dbExpress", "IBX", "Zeos", "SQLdb".
std::string_view LibraryText(TLiveLibrary library);
