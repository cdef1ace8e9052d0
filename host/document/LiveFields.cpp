#include "host/document/LiveFields.h"

#include "platform/classes/TypeInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/SQLiteTable.h"
#include "platform/db/live/LiveConnection.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

// The first object of each of some names below a root, in the text's order, names compared as
// SameText does. Only the names asked for are looked at: a module of thousands of objects has
// a few connections and datasets whose node the live fields need, and a walk that compares the
// length of each object's name before anything else reads little more than the tree.
class TFirstNodes {
public:
    explicit TFirstNodes(const std::vector<std::string_view>& names) {
        FSlots.resize(std::bit_ceil(names.size() * 2 + 2));
        for (std::string_view name : names) {
            if (name.empty())
                continue;
            FSlots[Slot(name)] = {TTextHash{}(name), name, nullptr};
            FLengths |= name.size() < 64 ? std::uint64_t{1} << name.size() : 0;
            FLong = FLong || name.size() >= 64;
        }
    }

    // Takes the first object of each name asked for, below root.
    void Walk(const TFormObject& root) {
        for (const TFormObject& child : root.Children) {
            const std::size_t length = child.Name.size();
            if (length > 0 && (length < 64 ? (FLengths >> length & 1) != 0 : FLong)) {
                TEntry& entry = FSlots[Slot(child.Name)];
                if (entry.Node == nullptr && !entry.Name.empty())
                    entry.Node = &child;
            }
            Walk(child);
        }
    }

    // The first object of that name, or null (for a name not asked for too).
    const TFormObject* Find(std::string_view name) const { return name.empty() ? nullptr : FSlots[Slot(name)].Node; }

private:
    struct TEntry {
        std::uint64_t Hash = 0;
        std::string_view Name; // empty: a free slot
        const TFormObject* Node = nullptr;
    };

    // The slot of that name, or the free one where it would go.
    std::size_t Slot(std::string_view name) const {
        const std::uint64_t hash = TTextHash{}(name);
        const std::size_t mask = FSlots.size() - 1;
        std::size_t at = hash & mask;
        while (!FSlots[at].Name.empty() && !(FSlots[at].Hash == hash && SameText(FSlots[at].Name, name)))
            at = (at + 1) & mask;
        return at;
    }

    std::vector<TEntry> FSlots; // a power of two in size, at most half full
    std::uint64_t FLengths = 0; // bit n: a name of n bytes is asked for
    bool FLong = false;         // a name of 64 bytes or more is
};

// How many components ahead a walk of a module's components asks for.
constexpr int PrefetchDistance = 8;

// Looks components up in the module's tree as ConnectionFinderOf does, in the parts of it that
// can hold them, which parts keeps while what was found is read.
TConnectionFinder ConnectionFinderOf(const TModuleDocument& document, std::deque<TTreeExtract>& parts) {
    TConnectionFinder finder;
    // Datasets share their connections: each name's part is made once.
    finder.ByName = [&document, &parts,
                     byName = std::unordered_map<std::string, const TTreeExtract*, TTextHash, TTextEqual>{}](
                        const std::string& name) mutable {
        auto [it, added] = byName.try_emplace(name, nullptr);
        if (added)
            it->second = &parts.emplace_back(document.TreeHolding({name}));
        return ConnectionFinderOf(it->second->Root()).ByName(name);
    };
    // Every object that names a ConnectionName, once for all that are looked for.
    finder.ByConnectionName = [&document, &parts, named = static_cast<const TTreeExtract*>(nullptr)](
                                  const std::string& connectionName) mutable {
        if (named == nullptr)
            named = &parts.emplace_back(document.TreeWhere([](const TFormObject& object) {
                return std::any_of(object.Properties.begin(), object.Properties.end(),
                                   [](const TFormProperty& p) { return SameText(p.Name, "ConnectionName"); });
            }));
        return ConnectionFinderOf(named->Root()).ByConnectionName(connectionName);
    };
    return finder;
}

// Whether the dataset's fields come from nowhere the module holds, so that only its database
// can give them.
bool NeedsLiveFields(TDataSet& dataSet) { return dataSet.Fields().Count() == 0 && dataSet.FieldDefs()->Count() == 0; }

template <class TOrigin, class TMember>
const TOrigin* FindOrigin(const std::vector<TOrigin>& origins,
                          const std::vector<std::pair<const TComponent*, std::size_t>>& index,
                          const TComponent* component, TMember member) {
    if (index.size() == origins.size()) {
        const auto found = std::lower_bound(index.begin(), index.end(), component,
                                            [](const auto& place, const TComponent* c) { return place.first < c; });
        return found == index.end() || found->first != component ? nullptr : &origins[found->second];
    }
    for (const TOrigin& origin : origins)
        if (origin.*member == component)
            return &origin;
    return nullptr;
}

// Whether the connection that a dataset names is one of the module's own that the report lists.
bool IsReportedConnection(const std::vector<std::pair<const TComponent*, const TFormObject*>>& connections,
                          TComponent& root, const std::string& name) {
    const TComponent* component = name.find('.') == std::string::npos ? root.FindComponent(name) : nullptr;
    return component != nullptr &&
           std::any_of(connections.begin(), connections.end(), [&](const auto& c) { return c.first == component; });
}

} // namespace

const TDataSetOrigin* TLiveFieldsReport::Find(const TComponent* dataSet) const {
    return FindOrigin(DataSets, DataSetIndex, dataSet, &TDataSetOrigin::DataSet);
}

const TConnectionOrigin* TLiveFieldsReport::FindConnection(const TComponent* connection) const {
    return FindOrigin(Connections, ConnectionIndex, connection, &TConnectionOrigin::Connection);
}

TLiveFieldsReport GiveLiveFields(TModuleDocument& document, const TLiveOptions& options) {
    TLiveFieldsReport report;
    const std::string folder = std::filesystem::absolute(document.Path()).parent_path().lexically_normal().string();
    // The parts of the tree that are read, which live as long as the walk below.
    std::deque<TTreeExtract> parts;
    TConnectionFinder finder = ConnectionFinderOf(document, parts);
    // A connection of a module opened beside this one (Connection = DmMain.FDConnection1) is
    // followed into that module, whose folder its relative paths start from.
    finder.ByName = [own = std::move(finder.ByName), &document, &parts](const std::string& name) {
        std::optional<TWrittenComponent> found = own(name);
        const std::size_t dot = name.find('.');
        if (found || dot == std::string::npos)
            return found;
        if (const TModuleDocument* other = document.Neighbour(name.substr(0, dot))) {
            found = ConnectionFinderOf(*other, parts).ByName(name.substr(dot + 1));
            if (found)
                found->Folder = std::filesystem::absolute(other->Path()).parent_path().lexically_normal().string();
        }
        return found;
    };
    TComponent& root = document.Root();
    // A component's node is the first object of its name in the text. Only the connections'
    // nodes and those of the datasets that only their database can give fields are needed.
    // The datasets by their place among the root's components: a few of its thousands.
    struct TPlacedDataSet {
        int Index;
        TDataSet* DataSet;
    };
    std::vector<TPlacedDataSet> dataSets;
    std::vector<std::string_view> wanted = document.ConnectionNames();
    const std::size_t connectionNames = wanted.size();
    const int count = root.ComponentCount();
    for (int i = 0; i < count; ++i) {
        TComponent* component = root.Components(i);
        // Thousands of components, each first read here: asked for a few ahead, they come
        // while others are looked at, rather than one wait each.
        if (i + PrefetchDistance < count)
            __builtin_prefetch(root.Components(i + PrefetchDistance));
        // The class's lineage says which are datasets without a cast of each of thousands.
        auto* dataSet = component->ClassType()->InheritsFrom(TDataSet::StaticClass())
                            ? dynamic_cast<TDataSet*>(component)
                            : nullptr;
        if (dataSet == nullptr)
            continue;
        dataSets.push_back({i, dataSet});
        if (NeedsLiveFields(*dataSet))
            wanted.push_back(component->Name());
    }
    TFirstNodes nodes(wanted);
    if (!wanted.empty())
        nodes.Walk(parts.emplace_back(document.TreeHolding(wanted)).Root());
    // The components whose node is a connection, in no order: each is looked up by its pointer.
    std::vector<std::pair<const TComponent*, const TFormObject*>> connections;
    for (std::size_t n = 0; n < connectionNames; ++n) {
        const TFormObject* node = nodes.Find(wanted[n]);
        if (node != nullptr && FindConnectionClass(node->ClassName) != nullptr)
            if (TComponent* component = root.FindComponent(std::string(node->Name)))
                connections.push_back({component, node});
    }
    std::sort(connections.begin(), connections.end());
    connections.erase(std::unique(connections.begin(), connections.end()), connections.end());

    // The settings of each entry of report.Connections, to find its session's failure by.
    std::vector<std::optional<TConnectionSettings>> connectionSettings;
    // One entry for each dataset, made at once rather than by doubling.
    report.DataSets.reserve(dataSets.size());
    report.DataSetIndex.reserve(dataSets.size());
    std::size_t nextDataSet = 0;
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* component = root.Components(i);
        if (!connections.empty()) {
            const auto found = std::lower_bound(connections.begin(), connections.end(), component,
                                                [](const auto& c, const TComponent* x) { return c.first < x; });
            if (found != connections.end() && found->first == component) {
                const TFormObject* node = found->second;
                TConnectionResolution r =
                    ResolveConnection(std::string(node->ClassName), node->Properties, folder, options.Definitions);
                report.ConnectionIndex.push_back({component, report.Connections.size()});
                report.Connections.push_back({component, r.Settings ? r.Settings->Text() : r.Reason, {}});
                connectionSettings.push_back(std::move(r.Settings));
            }
        }
        if (nextDataSet == dataSets.size() || dataSets[nextDataSet].Index != i)
            continue;
        TDataSet* dataSet = dataSets[nextDataSet++].DataSet;
        TDataSetOrigin origin{dataSet, TFieldOrigin::None, {}, {}};
        if (dataSet->Fields().Count() > 0) {
            origin.Origin = TFieldOrigin::PersistentFields;
        } else if (auto* table = dynamic_cast<TSQLiteTable*>(dataSet);
                   table != nullptr && dataSet->FieldDefs()->Count() > 0) {
            origin.Origin = TFieldOrigin::Database;
            origin.Source = "SQLite '" + table->DatabaseName() + "'";
        } else if (dataSet->FieldDefs()->Count() > 0) {
            origin.Origin = TFieldOrigin::StoredDefinitions;
        } else if (const TFormObject* node = nodes.Find(component->Name())) {
            TLiveFields live = DescribeLiveDataSet(node->Properties, finder, folder, options);
            origin.Source = std::move(live.Source);
            if (live.Reason.empty()) {
                origin.Origin = TFieldOrigin::Database;
                for (const TLiveColumn& column : live.Columns)
                    dataSet->FieldDefs()->Add(column.Name, column.DataType, column.Size, column.Precision);
            } else if (!live.FailedConnection.empty() &&
                       IsReportedConnection(connections, root, live.FailedConnection)) {
                // The connection's entry says why, once.
                origin.Reason = "its connection " + live.FailedConnection + " did not connect";
            } else {
                origin.Reason = std::move(live.Reason);
            }
        }
        report.DataSetIndex.push_back({dataSet, report.DataSets.size()});
        report.DataSets.push_back(std::move(origin));
    }
    if (options.Sessions != nullptr)
        for (std::size_t n = 0; n < report.Connections.size(); ++n)
            if (connectionSettings[n])
                if (const std::string* failure = options.Sessions->Failure(*connectionSettings[n]))
                    report.Connections[n].Failure = *failure;
    std::sort(report.DataSetIndex.begin(), report.DataSetIndex.end());
    std::sort(report.ConnectionIndex.begin(), report.ConnectionIndex.end());
    return report;
}

TLiveFieldsReport GiveLiveFields(TModuleDocument& document, bool connect, const std::string& connectionsFile) {
    std::optional<TConnectionDefs> definitions;
    if (!connectionsFile.empty())
        definitions = TConnectionDefs::WhenNeeded(connectionsFile);
    TLiveSessions sessions;
    TLiveOptions options;
    options.Connect = connect;
    options.Definitions = definitions ? &*definitions : nullptr;
    options.Sessions = &sessions;
    TLiveFieldsReport report = GiveLiveFields(document, options);
    // The datasets of the modules opened beside it get their fields as its own do, since its
    // dialogs list the fields of their data sources.
    for (TModuleDocument* other : document.Neighbours())
        GiveLiveFields(*other, options);
    return report;
}

const char* FieldOriginName(TFieldOrigin origin) {
    switch (origin) {
    case TFieldOrigin::PersistentFields:
        return "persistent fields";
    case TFieldOrigin::StoredDefinitions:
        return "stored definitions";
    case TFieldOrigin::Database:
        return "the database";
    case TFieldOrigin::None:
        break;
    }
    return "none";
}
