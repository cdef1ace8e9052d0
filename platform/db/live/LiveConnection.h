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
#include "platform/forms/FormTree.h"

#include <optional>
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

    // The database named relative to BaseDirectory, as a file is opened.
    std::string DatabasePath() const;
    // One line: "SQLite 'shop.db'", "PostgreSQL database 'shop' on 'db1' port 5433 user 'ann'
    // password ***".
    std::string Text() const;

    // The same settings are the same connection, which one session serves.
    friend auto operator<=>(const TConnectionSettings&, const TConnectionSettings&) = default;
};

struct TConnectionResolution {
    std::optional<TConnectionSettings> Settings;
    std::string Reason;
};

TConnectionResolution ResolveConnection(const std::string& className, const TFormRange<TFormProperty>& properties,
                                        const std::string& moduleFolder, const TConnectionDefs* definitions);

// The text of a value as a setting: a string's text, an integer's digits, an identifier's name;
// "" for lists, sets and the rest.
std::string SettingText(const TFormValue& value);
