#pragma once
// A connection component of a module, followed to the database it names: the driver and the
// settings, read from the component's property values as its module writes them, by the row of
// its class in ConnectionClasses. A named connection definition comes from the connections
// file, when one is given, and the component's own settings override it.
//
// When the component cannot be followed (a class without a row, another driver, no database
// named, a definition that is not there), Settings is empty and Reason says why in a few words.
// Text never holds the password: it shows *** where one is set.
#include "platform/db/live/ConnectionClasses.h"
#include "platform/db/live/ConnectionDefs.h"
#include "platform/db/live/PathMap.h"
#include "platform/forms/FormTree.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct TConnectionSettings {
    TLiveDriver Driver = TLiveDriver::Unknown;
    TLiveLibrary Library = TLiveLibrary::FireDAC;
    std::string Database;
    std::string Host;
    std::string Port;
    std::string User;
    std::string Password;
    std::string CharacterSet; // as written, "" when none is named
    std::string Protocol;     // as written, "" when none is named
    // Where a relative database file (SQLite's, or Firebird's named without a server) counts
    // from: the module's folder, or the folder of the connections file that named it.
    std::string BaseDirectory;
    // The file that a path map (PathMap.h) rewrote Database to; empty when none did.
    std::string MappedDatabase;

    // The database file as it is opened: the mapped one, or Database relative to BaseDirectory.
    // A Windows path (C:\Data\shop.db) that no map rewrote stays as it is, never a file here.
    std::string DatabasePath() const;
    // One line: "SQLite 'shop.db'", "PostgreSQL database 'shop' on 'db1' port 5433 user 'ann'
    // password ***"; a mapped database as written and as used: "SQLite 'C:\Data\shop.db' as
    // '/home/ann/data/shop.db'".
    std::string Text() const;

    // The same settings are the same connection, which one session serves.
    friend auto operator<=>(const TConnectionSettings&, const TConnectionSettings&) = default;
};

// Without Settings, why: Predicate says what the connection does that the host cannot follow
// ("names no driver"), Reason the same as its datasets say it ("its connection names no
// driver").
struct TConnectionResolution {
    std::optional<TConnectionSettings> Settings;
    std::string Reason{};
    std::string Predicate{};
};

// pathMaps: those of the command line, before the connections file's own; a relative To of a
// map without a BaseDirectory counts from moduleFolder.
TConnectionResolution ResolveConnection(const std::string& className, const TFormRange<TFormProperty>& properties,
                                        const std::string& moduleFolder, const TConnectionDefs* definitions,
                                        std::span<const TPathMap> pathMaps = {});

// The text of a value as a setting: a string's text, an integer's digits, an identifier's name;
// "" for lists, sets and the rest.
std::string SettingText(const TFormValue& value);
