#include "host/document/DocumentFields.h"

#include "host/document/ModuleDocument.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/live/ConnectionClasses.h"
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
// a few connections and datasets whose node the fields need, and a walk that compares the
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

std::string FolderOf(const TModuleDocument& document) {
    return std::filesystem::absolute(document.Path()).parent_path().lexically_normal().string();
}

// Looks components up in the module's tree as ConnectionFinderOf does, in the parts of it that
// can hold them, which parts keeps while what was found is read.
TConnectionFinder TreeFinderOf(const TModuleDocument& document, std::deque<TTreeExtract>& parts) {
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

// The same, and a connection of a module opened beside this one (Connection =
// DmMain.FDConnection1) followed into that module, whose folder its relative paths start from.
TConnectionFinder FinderOf(const TModuleDocument& document, std::deque<TTreeExtract>& parts) {
    TConnectionFinder finder = TreeFinderOf(document, parts);
    finder.ByName = [own = std::move(finder.ByName), &document, &parts](const std::string& name) {
        std::optional<TWrittenComponent> found = own(name);
        const std::size_t dot = name.find('.');
        if (found || dot == std::string::npos)
            return found;
        if (const TModuleDocument* other = document.Neighbour(name.substr(0, dot))) {
            found = TreeFinderOf(*other, parts).ByName(name.substr(dot + 1));
            if (found)
                found->Folder = FolderOf(*other);
        }
        return found;
    };
    return finder;
}

const TFormObject* FindNamed(const TFormObject& parent, std::string_view name) {
    for (const TFormObject& child : parent.Children) {
        if (SameText(child.Name, name))
            return &child;
        if (const TFormObject* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

TDocumentFields::TDocumentFields(const TModuleDocument& document, std::shared_ptr<TLiveRun> run)
    : FDocument(document), FRun(run != nullptr ? std::move(run) : std::make_shared<TLiveRun>()) {}

// The document frees its root, and the datasets that may still name this as their source,
// before this.
TDocumentFields::~TDocumentFields() = default;

void TDocumentFields::Attach() {
    const TClass dataSetClass = TDataSet::StaticClass();
    TComponent& root = FDocument.Root();
    const int count = root.ComponentCount();
    for (int i = 0; i < count; ++i) {
        TComponent* component = root.Components(i);
        // Thousands of components, each first read here since the load: asked for a few
        // ahead, they come while others are looked at, rather than one wait each.
        if (i + PrefetchDistance < count)
            __builtin_prefetch(root.Components(i + PrefetchDistance));
        // The class's lineage says which are datasets without a cast of each of thousands.
        if (!component->ClassType()->InheritsFrom(dataSetClass))
            continue;
        auto* dataSet = dynamic_cast<TDataSet*>(component);
        if (dataSet == nullptr)
            continue;
        FEntries.push_back({dataSet, NotGiven, false});
        if (dataSet->Fields().Count() == 0 && dataSet->FieldDefs()->Count() == 0)
            dataSet->SetFieldDefsSource(this);
    }
    FIndex.reserve(FEntries.size());
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        FIndex.push_back({FEntries[i].DataSet, static_cast<std::uint32_t>(i)});
    std::sort(FIndex.begin(), FIndex.end());
}

TDocumentFields::TEntry* TDocumentFields::EntryOf(const TComponent* component) {
    if (FNextEntry < FEntries.size() && FEntries[FNextEntry].DataSet == component)
        return &FEntries[FNextEntry++];
    const auto found = std::lower_bound(FIndex.begin(), FIndex.end(), component,
                                        [](const auto& place, const TComponent* c) { return place.first < c; });
    if (found == FIndex.end() || found->first != component)
        return nullptr;
    FNextEntry = found->second + 1;
    return &FEntries[found->second];
}

const TDataSetFields* TDocumentFields::Of(const TComponent* component) {
    TEntry* entry = EntryOf(component);
    if (entry == nullptr)
        return nullptr;
    if (entry->Given == NotGiven)
        Give({entry}, false);
    return &FGiven[entry->Given];
}

void TDocumentFields::GiveFieldDefs(TDataSet& dataSet) {
    if (TEntry* entry = EntryOf(&dataSet); entry != nullptr && entry->Given == NotGiven)
        Give({entry}, false);
}

void TDocumentFields::GiveAll() {
    std::vector<TEntry*> entries;
    for (TEntry& entry : FEntries)
        if (entry.Given == NotGiven)
            entries.push_back(&entry);
    Give(entries, true);
}

void TDocumentFields::Give(const std::vector<TEntry*>& entries, bool withConnections) {
    // Taken off first: what follows reads their definitions, which would ask again.
    for (TEntry* entry : entries)
        entry->DataSet->SetFieldDefsSource(nullptr);
    withConnections = withConnections && !FConnectionsFollowed;
    // A component's object is the first object of its name in the text. Only the connections'
    // objects and those of the datasets that need theirs are read, in one part of the text.
    std::vector<std::string_view> wanted;
    if (withConnections)
        wanted = FDocument.ConnectionNames();
    const std::size_t connectionNames = wanted.size();
    std::vector<bool> needsWritten;
    needsWritten.reserve(entries.size());
    for (TEntry* entry : entries) {
        needsWritten.push_back(NeedsWritten(*entry));
        if (needsWritten.back())
            wanted.push_back(entry->DataSet->Name());
    }
    // The parts of the tree that are read, which live as long as what was found in them is.
    std::deque<TTreeExtract> parts;
    TFirstNodes nodes(wanted);
    if (!wanted.empty())
        nodes.Walk(parts.emplace_back(FDocument.TreeHolding(wanted)).Root());
    const std::string folder = FolderOf(FDocument);
    if (withConnections) {
        TComponent& root = FDocument.Root();
        for (std::size_t n = 0; n < connectionNames; ++n) {
            const TFormObject* node = nodes.Find(wanted[n]);
            if (node == nullptr || FindConnectionClass(node->ClassName) == nullptr)
                continue;
            if (TComponent* component = root.FindComponent(std::string(node->Name)))
                if (!FConnections.contains(component))
                    FConnections.emplace(component, FollowConnection(*component, *node, folder, *FRun));
        }
        FConnectionsFollowed = true;
    }
    const TConnectionFinder finder = FinderOf(FDocument, parts);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TDataSet& dataSet = *entries[i]->DataSet;
        const TFormObject* written = needsWritten[i] ? nodes.Find(dataSet.Name()) : nullptr;
        TDataSetFields fields;
        try {
            fields = GiveDataSetFields(dataSet, written, finder, folder, *FRun);
        } catch (const EDatabaseError& e) {
            // Whoever asked goes on without them: a dialog that reads the fields, a report. What
            // is no database's answer (a connections file that is not well formed) is bad input,
            // which ends the command.
            fields.Reason = e.Message;
        }
        entries[i]->Given = static_cast<std::uint32_t>(FGiven.size());
        FGiven.push_back(std::move(fields));
    }
}

const TConnectionOrigin* TDocumentFields::ConnectionOf(const TComponent* component) {
    if (!FConnectionsFollowed)
        Give({}, true);
    // Most components are none, and most modules have a connection or two.
    if (FConnections.empty())
        return nullptr;
    const auto found = FConnections.find(component);
    if (found == FConnections.end())
        return nullptr;
    // A dataset asked since may have found its session failing.
    TakeConnectionFailure(found->second, *FRun);
    return &found->second;
}

std::string TDocumentFields::Why(const TDataSetFields& fields) {
    const std::string& name = fields.FailedConnection;
    if (!name.empty() && name.find('.') == std::string::npos &&
        ConnectionOf(FDocument.Root().FindComponent(name)) != nullptr)
        return "its connection " + name + " did not connect";
    return fields.Reason;
}

void TDocumentFields::ReadConnectionReferences() {
    if (FConnectionReferencesRead)
        return;
    FConnectionReferencesRead = true;
    const TClass dataSetClass = TDataSet::StaticClass();
    for (const TLoadedObject& object : FDocument.Objects()) {
        if (object.Known || !object.Component->ClassType()->InheritsFrom(dataSetClass))
            continue;
        const std::vector<TKeptValue>& kept = FDocument.KeptOf(object);
        if (std::any_of(kept.begin(), kept.end(), [](const TKeptValue& v) { return IsConnectionProperty(v.Name); }))
            if (TEntry* entry = EntryOf(object.Component))
                entry->NamesConnection = true;
    }
}

bool TDocumentFields::NeedsWritten(TEntry& entry) {
    if (!NeedsWrittenDataSet(*entry.DataSet))
        return false;
    // A dataset with persistent fields needs its object only to compare them with a database,
    // which one that names no connection has not.
    if (entry.DataSet->Fields().Count() == 0)
        return true;
    ReadConnectionReferences();
    return entry.NamesConnection;
}

std::vector<TFieldProblem> TDocumentFields::Problems() {
    // Only persistent fields that a database may describe the result of are compared: a
    // module's thousands of client datasets, and of queries that name no connection, are
    // passed over without a record each.
    std::vector<TEntry*> pending;
    for (TEntry& entry : FEntries)
        if (entry.Given == NotGiven && MayCompareWithDatabase(*entry.DataSet) &&
            (!NeedsWrittenDataSet(*entry.DataSet) || NeedsWritten(entry)))
            pending.push_back(&entry);
    if (!pending.empty())
        Give(pending, false);
    std::vector<TFieldProblem> problems;
    for (const TEntry& entry : FEntries)
        if (entry.Given != NotGiven && FGiven[entry.Given].Compared)
            Locate(*entry.DataSet, ComparePersistentFields(*entry.DataSet, FGiven[entry.Given].Result), problems);
    return problems;
}

void TDocumentFields::Locate(const TDataSet& dataSet, const std::vector<TFieldMismatch>& mismatches,
                             std::vector<TFieldProblem>& problems) const {
    if (mismatches.empty())
        return;
    const TTreeExtract part = FDocument.TreeHolding({dataSet.Name()});
    const TFormObject* written = FindNamed(part.Root(), dataSet.Name());
    for (const TFieldMismatch& mismatch : mismatches) {
        const TFormObject* field = written != nullptr && !mismatch.Field->Name().empty()
                                       ? FindNamed(*written, mismatch.Field->Name())
                                       : nullptr;
        const TFormObject* at = field != nullptr ? field : written;
        const TSourcePos position = at != nullptr ? part.FormTree().Position(at->HeaderSpan.Begin) : TSourcePos{};
        problems.push_back({&dataSet, mismatch.Field, mismatch.Error, mismatch.Text, position.Line, position.Column});
    }
}
