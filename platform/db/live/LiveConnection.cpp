/*
 * Follows a connection component's written properties to the driver, database and login that a
 * session needs. ResolveConnection looks up the row of the component's class, which says under
 * what names each setting may be written, and reads them through a TSettingReader. The definition
 * has to be handed to the reader before the other settings are read, since the reader falls back
 * on it. The path maps come last, as whether they apply depends on the driver and host found. A
 * connection that cannot be followed returns early through Refused, without Settings.
 */
#include "platform/db/live/LiveConnection.h"

#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Strings.h"

#include <filesystem>

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// The NAME=VALUE lines of a list value, names trimmed.
std::vector<TConnectionSetting> ParamLines(const TFormValue& value) {
    // A value that is no list gives no lines, and items that are not strings or hold no '=' are
    // passed over.
    std::vector<TConnectionSetting> lines;
    if (value.Kind != TFormValueKind::List)
        return lines;
    for (const TFormValue& item : value.Items()) {
        if (item.Kind != TFormValueKind::String)
            continue;
        const std::string text(item.Text());
        // Only the first '=' splits, so "Password=a=b" gives the name "Password" and the value
        // "a=b". The value keeps its spaces; callers trim where spaces cannot matter.
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            lines.emplace_back(Trim(text.substr(0, equals)), text.substr(equals + 1));
    }
    return lines;
}

// The first match wins, whatever its case. The pointer leads into settings and holds only while
// that vector is unchanged.
const std::string* FindSetting(const std::vector<TConnectionSetting>& settings, std::string_view name) {
    for (const TConnectionSetting& setting : settings)
        if (SameText(setting.first, std::string(name)))
            return &setting.second;
    return nullptr;
}

// Looks a setting up in the component's properties, then in its NAME=VALUE list, then in the
// definition. It keeps a view and a pointer, so the properties and the definition must outlive it.
class TSettingReader {
public:
    TSettingReader(const TFormRange<TFormProperty>& properties, const TConnectionClass& row) : FProperties(properties) {
        if (!row.ParamsProperty.empty())
            for (const TFormProperty& p : properties)
                if (SameText(p.Name, std::string(row.ParamsProperty)))
                    FParams = ParamLines(p.Value);
    }

    void SetDefinition(const TConnectionDef* def) { FDefinition = def; }

    // The value and whether the definition gave it.
    std::optional<std::pair<std::string, bool>> Find(const TSettingNames& names) const {
        // Each name is tried in all three places before the next name is, so the order of the
        // names counts before the order of the places.
        for (const std::string_view name : names) {
            // An empty name ends the list; names after it are not looked at.
            if (name.empty())
                break;
            // A property that is there counts even when its text is empty, and then hides the same
            // name in the list and the definition.
            for (const TFormProperty& p : FProperties)
                if (SameText(p.Name, std::string(name)))
                    return std::pair{SettingText(p.Value), false};
            if (const std::string* value = FindSetting(FParams, name))
                return std::pair{*value, false};
            if (FDefinition != nullptr)
                if (const std::string* value = FindSetting(FDefinition->Settings, name))
                    return std::pair{*value, true};
        }
        return std::nullopt;
    }

    std::string Text(const TSettingNames& names) const {
        const auto found = Find(names);
        return found ? found->first : std::string();
    }

private:
    const TFormRange<TFormProperty> FProperties; // a view: held by value, as callers pass temporaries
    std::vector<TConnectionSetting> FParams;
    const TConnectionDef* FDefinition = nullptr;
};

// The initialisers of a braced list run from left to right, so the longer reason is built before
// predicate is moved from.
TConnectionResolution Refused(std::string predicate) {
    return {std::nullopt, "its connection " + predicate, std::move(predicate)};
}

} // namespace

std::string SettingText(const TFormValue& value) {
    switch (value.Kind) {
    case TFormValueKind::String:
    case TFormValueKind::Identifier:
        return std::string(value.Text());
    case TFormValueKind::Integer:
        return std::to_string(value.Integer());
    default:
        return {};
    }
}

std::string TConnectionSettings::DatabasePath() const {
    if (!MappedDatabase.empty())
        return MappedDatabase;
    const std::filesystem::path database(Database);
    // The Windows test is needed beside is_absolute, which on a POSIX host takes C:\Data\shop.db
    // for a relative path and would have it joined to the base folder.
    if (Database.empty() || database.is_absolute() || BaseDirectory.empty() || IsWindowsAbsolutePath(Database))
        return Database;
    // "../data/shop.db" under "/srv/app/forms" gives "/srv/app/data/shop.db". The path is worked
    // out as text, so the file need not exist and symbolic links are not followed.
    return (std::filesystem::path(BaseDirectory) / database).lexically_normal().string();
}

std::string TConnectionSettings::Text() const {
    std::string text(DriverText(Driver));
    // SQLite ends here: a host, port, user or password that was set all the same is not shown.
    if (Driver == TLiveDriver::SQLite)
        return text + " " + Quoted(Database) + (MappedDatabase.empty() ? "" : " as " + Quoted(MappedDatabase));
    if (!Database.empty())
        text += " database " + Quoted(Database);
    if (!Host.empty())
        text += " on " + Quoted(Host);
    if (!Port.empty())
        text += " port " + Port;
    if (!User.empty())
        text += " user " + Quoted(User);
    if (!Password.empty())
        text += " password ***";
    return text;
}

TConnectionResolution ResolveConnection(const std::string& className, const TFormRange<TFormProperty>& properties,
                                        const std::string& moduleFolder, const TConnectionDefs* definitions,
                                        std::span<const TPathMap> pathMaps) {
    const TConnectionClass* row = FindConnectionClass(className);
    if (row == nullptr)
        return Refused("is a " + className + ", which the host cannot follow to a database");
    TSettingReader reader(properties, *row);
    // The reader has no definition yet, so this name can come only from the component itself. A
    // name of nothing but spaces counts as none.
    if (const std::string definition = Trim(reader.Text(row->Definition)); !definition.empty()) {
        if (definitions == nullptr)
            return Refused("names the definition " + Quoted(definition) + ", and no --connections file is given");
        const TConnectionDef* def = definitions->Find(definition);
        if (def == nullptr)
            return Refused("names the definition " + Quoted(definition) + ", which is not in " +
                           definitions->FileName());
        reader.SetDefinition(def);
    }

    TConnectionSettings settings;
    settings.Driver = row->Driver;
    settings.Library = row->Library;
    // A row with a driver of its own settles it; otherwise the component or its definition has to
    // name one.
    if (settings.Driver == TLiveDriver::Unknown) {
        const std::string driver = Trim(reader.Text(row->DriverSetting));
        if (driver.empty())
            return Refused("names no driver");
        settings.Driver = DriverFromName(driver);
        if (settings.Driver == TLiveDriver::Unknown)
            return Refused("names the driver " + Quoted(driver) + ", which the host does not read (it reads " +
                           ReadDriversText() + ")");
    }
    // Find is used here, not Text, because the base folder below depends on whether the definition
    // gave the database. Past the check for an empty name, database is known to hold a value.
    const auto database = reader.Find(row->Database);
    settings.Database = database ? Trim(database->first) : std::string();
    if (settings.Database.empty())
        return Refused("names no database");
    settings.BaseDirectory = moduleFolder;
    // With a connections file given as "conf/db.ini" and "/srv/app" as the current folder, the
    // base is "/srv/app/conf". Without absolute, a bare file name would leave the base empty,
    // which DatabasePath takes as no base at all.
    if (database->second && definitions != nullptr)
        settings.BaseDirectory =
            std::filesystem::absolute(definitions->FileName()).parent_path().lexically_normal().string();
    settings.Host = Trim(reader.Text(row->Host));
    settings.Port = Trim(reader.Text(row->Port));
    // A port of 0 is the same as none. Clearing it also makes both spellings compare equal, so
    // that they can share one session.
    if (settings.Port == "0")
        settings.Port.clear();
    // User and password are taken as written, since spaces may belong to them.
    settings.User = reader.Text(row->User);
    settings.Password = reader.Text(row->Password);
    settings.CharacterSet = Trim(reader.Text(row->CharacterSet));
    settings.Protocol = Trim(reader.Text(row->Protocol));
    // A database file, as another machine may name it: the command line's maps and the
    // connections file's are looked at together, so that the longest From wins wherever it is
    // given. A server's database is the server's own.
    if (settings.Driver == TLiveDriver::SQLite || (settings.Driver == TLiveDriver::Firebird && settings.Host.empty())) {
        std::vector<TPathMap> maps(pathMaps.begin(), pathMaps.end());
        if (definitions != nullptr)
            maps.insert(maps.end(), definitions->PathMaps().begin(), definitions->PathMaps().end());
        // Database keeps the name as written, for messages; DatabasePath prefers the mapped one.
        // When no map fits, MappedDatabase stays empty.
        if (std::optional<std::string> mapped = MapPath(settings.Database, maps, moduleFolder))
            settings.MappedDatabase = std::move(*mapped);
    }
    return {std::move(settings), {}};
}
