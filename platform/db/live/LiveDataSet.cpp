/*
 * Finds the columns and parameters of a dataset by asking the database that its connection leads
 * to. DescribeLiveDataSet takes the statement or table name from the written properties, finds the
 * connection component through a TConnectionFinder, has ResolveConnection turn it into settings
 * and puts the question to a session. Whatever can be refused without a database is refused before
 * a session is asked for. Refusals and database errors come back as a TLiveFields with a Reason.
 * ConnectionFinderOf supplies a finder that searches one form tree.
 */
#include "platform/db/live/LiveDataSet.h"

#include "platform/classes/TypeInfo.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/live/LiveConnection.h"
#include "platform/db/live/StatementText.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <iterator>

namespace {

// The first property of that name wins, whatever its case. The pointer leads into the storage
// behind properties and must not outlive it.
const TFormValue* FindValue(const TFormRange<TFormProperty>& properties, const char* name) {
    for (const TFormProperty& p : properties)
        if (SameText(p.Name, name))
            return &p.Value;
    return nullptr;
}

// The statement as the component's list holds it, one line after the other.
// IBX's TIBDataSet keeps the statement that gives its fields in SelectSQL, beside those that
// write (InsertSQL, ModifySQL, ...), which are never read.
std::string StatementOf(const TFormRange<TFormProperty>& properties) {
    // SelectSQL is looked at only when there is no SQL.Strings at all; an empty SQL.Strings still
    // hides it.
    const TFormValue* sql = FindValue(properties, "SQL.Strings");
    if (sql == nullptr)
        sql = FindValue(properties, "SelectSQL.Strings");
    if (sql == nullptr || sql->Kind != TFormValueKind::List)
        return {};
    std::string text;
    // The line break after each line matters: without it a "--" comment would swallow the line
    // that follows.
    for (const TFormValue& line : sql->Items())
        if (line.Kind == TFormValueKind::String)
            text += std::string(line.Text()) + "\n";
    // A list of blank lines counts as no statement. Any other text is returned untrimmed.
    return Trim(text).empty() ? std::string() : text;
}

std::string TableNameOf(const TFormRange<TFormProperty>& properties) {
    const TFormValue* table = FindValue(properties, "TableName");
    return table != nullptr ? Trim(SettingText(*table)) : std::string();
}

// Source stays empty for refusals made before the connection's settings are known.
TLiveFields Refused(std::string reason, std::string source = {}) {
    TLiveFields fields;
    fields.Reason = std::move(reason);
    fields.Source = std::move(source);
    return fields;
}

// The properties by which a dataset names its connection component, in the order they are
// looked at; a ConnectionName names a connection's ConnectionName, or a definition.
constexpr const char* ReferenceProperties[] = {"Connection", "Database", "SQLConnection"};
constexpr const char* ConnectionNameProperty = "ConnectionName";

// When nothing is returned, the two strings say why: both empty, the dataset names no connection;
// only reference set, no component has that name; definition set too, a ConnectionName that no
// component carries and that may be a definition's.
std::optional<TWrittenComponent> FindConnection(const TFormRange<TFormProperty>& dataSet,
                                                const TConnectionFinder& finder, std::string& reference,
                                                std::string& definition) {
    for (const char* property : ReferenceProperties) {
        if (const TFormValue* value = FindValue(dataSet, property); value != nullptr) {
            reference = SettingText(*value);
            // The first property with a text decides. If Connection names a component that is not
            // found, Database and ConnectionName are not tried in its place.
            if (!reference.empty())
                return finder.ByName ? finder.ByName(reference) : std::nullopt;
        }
    }
    if (const TFormValue* value = FindValue(dataSet, ConnectionNameProperty); value != nullptr) {
        reference = Trim(SettingText(*value));
        if (!reference.empty()) {
            // A finder without this function is treated as one that finds nothing, and the name
            // goes on to be a definition's.
            if (finder.ByConnectionName)
                if (auto found = finder.ByConnectionName(reference))
                    return found;
            definition = reference;
        }
    }
    return std::nullopt;
}

// Searches depth first, a child before its own children, and returns the first match. The parent
// itself is not tested, so the root of a form is never found.
const TFormObject* FindObject(const TFormObject& parent, const std::function<bool(const TFormObject&)>& match) {
    for (const TFormObject& child : parent.Children) {
        if (match(child))
            return &child;
        if (const TFormObject* found = FindObject(child, match))
            return found;
    }
    return nullptr;
}

// The folder is left empty, which DescribeLiveDataSet reads as the dataset's own module folder.
// Properties points into the tree and is not a copy.
std::optional<TWrittenComponent> Written(const TFormObject* object) {
    if (object == nullptr)
        return std::nullopt;
    return TWrittenComponent{std::string(object->ClassName), &object->Properties, {}};
}

} // namespace

TConnectionFinder ConnectionFinderOf(const TFormObject& root) {
    TConnectionFinder finder;
    // Both functions hold root by reference, so the finder and the components it returns must not
    // outlive the tree.
    finder.ByName = [&root](const std::string& name) {
        return Written(FindObject(root, [&](const TFormObject& o) { return SameText(o.Name, name); }));
    };
    finder.ByConnectionName = [&root](const std::string& connectionName) {
        return Written(FindObject(root, [&](const TFormObject& o) {
            // Datasets carry a ConnectionName as well. Without the test for a connection class,
            // the search could return the very dataset that is asking.
            const TFormValue* value = FindValue(o.Properties, "ConnectionName");
            return value != nullptr && SameText(SettingText(*value), connectionName) &&
                   FindConnectionClass(o.ClassName) != nullptr;
        }));
    };
    return finder;
}

// Works from the same names as FindConnection, so a property added to ReferenceProperties is known
// in both places.
bool IsConnectionProperty(std::string_view name) {
    return std::any_of(std::begin(ReferenceProperties), std::end(ReferenceProperties),
                       [&](const char* property) { return SameText(name, property); }) ||
           SameText(name, ConnectionNameProperty);
}

// Holds exactly when DescribeLiveDataSet would get past its first check; no connection is looked
// for.
bool HasLiveRequest(const TFormRange<TFormProperty>& dataSet) {
    return !StatementOf(dataSet).empty() || !TableNameOf(dataSet).empty();
}

TLiveFields DescribeLiveDataSet(const TFormRange<TFormProperty>& dataSet, const TConnectionFinder& finder,
                                const std::string& moduleFolder, const TLiveOptions& options) {
    const std::string statement = StatementOf(dataSet);
    const std::string tableName = TableNameOf(dataSet);
    if (statement.empty() && tableName.empty())
        return Refused("it has neither a statement (SQL) nor a TableName");

    std::string reference;
    std::string definition;
    const std::optional<TWrittenComponent> connection = FindConnection(dataSet, finder, reference, definition);
    TConnectionResolution resolution;
    const std::span<const TPathMap> pathMaps =
        options.PathMaps != nullptr ? std::span<const TPathMap>(*options.PathMaps) : std::span<const TPathMap>();
    if (connection) {
        // A component that brings a folder of its own has its relative paths counted from there,
        // not from the dataset's module.
        resolution = ResolveConnection(connection->ClassName, *connection->Properties,
                                       connection->Folder.empty() ? moduleFolder : connection->Folder,
                                       options.Definitions, pathMaps);
    } else if (!definition.empty()) {
        // A ConnectionName that no component carries names a definition, as a FireDAC
        // connection's ConnectionDefName does.
        TFormProperty named;
        named.Name = "ConnectionDefName";
        named.Value = TFormValue::OfString(definition);
        // The range is only a view of named, which lasts to the end of this block; the settings
        // that come back hold strings of their own.
        resolution = ResolveConnection("TFDConnection", TFormRange<TFormProperty>(&named, 1), moduleFolder,
                                       options.Definitions, pathMaps);
    } else if (reference.empty()) {
        return Refused("it names no connection");
    } else {
        return Refused("its connection " + reference + " is not a component of the module");
    }
    if (!resolution.Settings)
        return Refused(resolution.Reason);
    const TConnectionSettings& settings = *resolution.Settings;
    const std::string source = settings.Text();

    if (!statement.empty()) {
        // The statement is classified before any session is asked for, so one that is no SELECT
        // never reaches the database. This also comes before the --connect check, so such a
        // statement is refused for what it is even without that option.
        const TStatementClass kind = ClassifyStatement(
            statement, settings.Driver == TLiveDriver::MySQL ? TSqlDialect::MySQL : TSqlDialect::Standard);
        if (!kind.IsSelect)
            return Refused("its statement is left alone: " + kind.Reason, source);
    }
    if (OpenedOnlyWithConnect(settings) && !options.Connect)
        return Refused("its " + std::string(DriverText(settings.Driver)) + " database is read only with --connect",
                       source);
    // Without shared sessions, a set made for this call serves it and ends on return. It is
    // declared out here because session points into it until the description is done.
    std::optional<TLiveSessions> ownSessions;
    TLiveSessions& sessions = options.Sessions != nullptr ? *options.Sessions : ownSessions.emplace();
    TDescribingSession* session = nullptr;
    try {
        session = &sessions.Session(settings);
    } catch (const EDatabaseError& e) {
        TLiveFields failed = Refused(e.Message, source);
        // Set only when the session could not be had, to tell a failed connection from a failed
        // statement. It holds the name the dataset used: the component's, or the definition's when
        // there is no component.
        failed.FailedConnection = connection ? reference : definition;
        return failed;
    }
    TLiveFields fields;
    fields.Source = source;
    try {
        // With both a statement and a TableName, the statement is the one described. A table gives
        // columns only, and Parameters stays empty.
        if (statement.empty()) {
            fields.Columns = session->DescribeTable(tableName);
        } else {
            TLiveDescription description = session->DescribeQuery(statement);
            fields.Columns = std::move(description.Columns);
            fields.Parameters = std::move(description.Parameters);
        }
    } catch (const EStatementError& e) {
        // A statement that fails gives its Cause after a few words of explanation, other database
        // errors their Message alone. FailedConnection stays unset in both cases, since the
        // session was had.
        return Refused("the query does not prepare: " + e.Cause, source);
    } catch (const EDatabaseError& e) {
        return Refused(e.Message, source);
    }
    return fields;
}
