/*
 * Finds out where each dataset of a module gets its fields, and gives field definitions to those
 * that have none by describing their live source. One pass over the root's components pairs each
 * with its node in the form text, records how connections resolve, and records an origin, or a
 * reason for having none, for every dataset. The report keeps lists in component order with
 * indexes beside them for lookup by pointer. Separate helpers name the origins and mask passwords
 * in connection values before they are shown.
 */
#include "host/LiveFields.h"

#include "platform/classes/TypeInfo.h"
#include "platform/db/DataSet.h"
#include "platform/db/SQLiteTable.h"
#include "platform/db/live/LiveConnection.h"
#include "platform/rtl/Strings.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

// The named objects below a root by their names, compared as SameText does; of two with one
// name, the first in the text. Made once, so that finding the node of each of a module's
// thousands of components walks no tree: an open-addressed table of the nodes with each name's
// hash beside it, a hash and mostly one comparison a lookup and no allocation an entry.
class TNodeIndex {
public:
    // Unnamed objects are counted too, though never added, so the count is an upper limit. Three
    // objects give bit_ceil(8) = 8 slots and none gives 2, so an empty slot always remains. The
    // slots point into the tree, which must outlive the index and stay unchanged.
    explicit TNodeIndex(const TFormObject& root) {
        std::size_t count = 0;
        Count(root, count);
        FSlots.resize(std::bit_ceil(count * 2 + 2));
        Add(root);
    }

    const TFormObject* Find(std::string_view name) const {
        const std::uint64_t hash = TTextHash{}(name);
        const std::size_t mask = FSlots.size() - 1;
        // Probing wraps round through the mask, which works because the size is a power of two. It
        // stops at a match or at an empty slot, whose null Node is then the answer. Names that
        // SameText takes as equal must have equal TTextHash values, or a match would be passed
        // over.
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const TSlot& slot = FSlots[at];
            if (slot.Node == nullptr || (slot.Hash == hash && SameText(slot.Node->Name, name)))
                return slot.Node;
        }
    }

private:
    struct TSlot {
        std::uint64_t Hash = 0;
        const TFormObject* Node = nullptr;
    };

    static void Count(const TFormObject& parent, std::size_t& count) {
        for (const TFormObject& child : parent.Children) {
            ++count;
            Count(child, count);
        }
    }

    void Add(const TFormObject& parent) {
        for (const TFormObject& child : parent.Children) {
            if (!child.Name.empty()) {
                const std::uint64_t hash = TTextHash{}(child.Name);
                const std::size_t mask = FSlots.size() - 1;
                std::size_t at = hash & mask;
                while (FSlots[at].Node != nullptr &&
                       !(FSlots[at].Hash == hash && SameText(FSlots[at].Node->Name, child.Name)))
                    at = (at + 1) & mask;
                // A filled slot here holds an equal name found earlier, which is kept. Parents are
                // added before their children, so the first in the text wins.
                if (FSlots[at].Node == nullptr)
                    FSlots[at] = {hash, &child};
            }
            Add(child);
        }
    }

    std::vector<TSlot> FSlots; // a power of two in size, at most half full
};

bool IsPasswordName(const TConnectionClass& row, const std::string& name) {
    // Empty entries of the row are skipped, so that a line with nothing before its equals sign
    // does not match one.
    for (const std::string_view password : row.Password)
        if (!password.empty() && SameText(std::string(password), name))
            return true;
    return false;
}

// The quoted strings of a value as written, each that holds NAME=VALUE with a password's name
// replaced by 'NAME=***'.
std::string MaskPasswordLines(const TConnectionClass& row, const std::string& text) {
    // Text outside quotes is copied unchanged. If Password is one of the row's names,
    // 'Password=ab''c' becomes 'Password=***': the doubled quote counts as content, so the string
    // does not end early and leave its tail showing.
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '\'') {
            shown.push_back(text[at++]);
            continue;
        }
        std::size_t end = at + 1;
        std::string content;
        while (end < text.size()) {
            if (text[end] == '\'' && end + 1 < text.size() && text[end + 1] == '\'') {
                content.push_back('\'');
                end += 2;
            } else if (text[end] == '\'') {
                break;
            } else {
                content.push_back(text[end++]);
            }
        }
        // Only the first equals sign divides name from value, so a value may contain more of them.
        // Blanks around the name are ignored in the comparison but kept in the output.
        const std::size_t equals = content.find('=');
        if (equals != std::string::npos && IsPasswordName(row, Trim(content.substr(0, equals))))
            shown += "'" + content.substr(0, equals) + "=***'";
        else
            shown.append(text, at, end + 1 - at);
        // Steps past the closing quote. In an unclosed string, end is the text's size, so this
        // ends the loop.
        at = end + 1;
    }
    return shown;
}

} // namespace

const TDataSetOrigin* TLiveFieldsReport::Find(const TComponent* dataSet) const {
    // The index is used only when it has as many entries as the list; otherwise the list is
    // searched in order. The returned pointer goes into DataSets and is valid until that vector
    // changes.
    if (DataSetIndex.size() == DataSets.size()) {
        const auto found = DataSetIndex.find(dataSet);
        return found == DataSetIndex.end() ? nullptr : &DataSets[found->second];
    }
    for (const TDataSetOrigin& origin : DataSets)
        if (origin.DataSet == dataSet)
            return &origin;
    return nullptr;
}

const TConnectionOrigin* TLiveFieldsReport::FindConnection(const TComponent* connection) const {
    if (ConnectionIndex.size() == Connections.size()) {
        const auto found = ConnectionIndex.find(connection);
        return found == ConnectionIndex.end() ? nullptr : &Connections[found->second];
    }
    for (const TConnectionOrigin& origin : Connections)
        if (origin.Connection == connection)
            return &origin;
    return nullptr;
}

TLiveFieldsReport GiveLiveFields(TModuleDocument& document, const TLiveOptions& options) {
    TLiveFieldsReport report;
    const TFormObject& tree = document.Tree();
    // Relative file names in connections are resolved from here. A module at /work/a/../b/M.dfm
    // gives /work/b.
    const std::string folder = std::filesystem::absolute(document.Path()).parent_path().lexically_normal().string();
    const TConnectionFinder finder = ConnectionFinderOf(tree);
    TComponent& root = document.Root();
    const TNodeIndex nodes(tree);
    for (int i = 0; i < root.ComponentCount(); ++i) {
        TComponent* component = root.Components(i);
        // A component without a name cannot be paired with a node, so its connection is not
        // resolved and its source is not described.
        const TFormObject* node = component->Name().empty() ? nullptr : nodes.Find(component->Name());
        if (node != nullptr && FindConnectionClass(node->ClassName) != nullptr) {
            const TConnectionResolution r =
                ResolveConnection(node->ClassName, node->Properties, folder, options.Definitions);
            // The size before the append is the position the new entry will get, so the index must
            // be filled first.
            report.ConnectionIndex.emplace(component, report.Connections.size());
            report.Connections.push_back({component, r.Settings ? r.Settings->Text() : r.Reason});
        }
        auto* dataSet = dynamic_cast<TDataSet*>(component);
        if (dataSet == nullptr)
            continue;
        TDataSetOrigin origin{dataSet, TFieldOrigin::None, {}, {}};
        // The order of these tests decides the origin. Existing fields win over definitions, and a
        // SQLite table is tested before other datasets because its definitions would otherwise be
        // reported as stored ones. Only a dataset with neither fields nor definitions is described
        // live.
        if (dataSet->Fields().Count() > 0) {
            origin.Origin = TFieldOrigin::PersistentFields;
        } else if (auto* table = dynamic_cast<TSQLiteTable*>(dataSet);
                   table != nullptr && dataSet->FieldDefs()->Count() > 0) {
            origin.Origin = TFieldOrigin::Database;
            origin.Source = "SQLite '" + table->DatabaseName() + "'";
        } else if (dataSet->FieldDefs()->Count() > 0) {
            origin.Origin = TFieldOrigin::StoredDefinitions;
        } else if (node != nullptr) {
            TLiveFields live = DescribeLiveDataSet(node->Properties, finder, folder, options);
            origin.Source = std::move(live.Source);
            // An empty Reason means success. On failure no definitions are added and the origin
            // stays None, with the reason kept for the report.
            if (live.Reason.empty()) {
                origin.Origin = TFieldOrigin::Database;
                for (const TLiveColumn& column : live.Columns)
                    dataSet->FieldDefs()->Add(column.Name, column.DataType, column.Size);
            } else {
                origin.Reason = std::move(live.Reason);
            }
        }
        report.DataSetIndex.emplace(dataSet, report.DataSets.size());
        report.DataSets.push_back(std::move(origin));
    }
    return report;
}

TLiveFieldsReport GiveLiveFields(TModuleDocument& document, bool connect, const std::string& connectionsFile) {
    // Declared outside the condition because the options hold a pointer to it, which must stay
    // valid until the call below returns. With no file name that pointer is null.
    std::optional<TConnectionDefs> definitions;
    if (!connectionsFile.empty())
        definitions = TConnectionDefs::Read(connectionsFile);
    TLiveOptions options;
    options.Connect = connect;
    options.Definitions = definitions ? &*definitions : nullptr;
    return GiveLiveFields(document, options);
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
    // Also reached by a value outside the enumeration.
    return "none";
}

std::string ShownConnectionValue(const std::string& className, const std::string& property, const std::string& text) {
    const TConnectionClass* row = FindConnectionClass(className);
    if (row == nullptr)
        return text;
    // A property that is itself a password is hidden whole, whereas the parameters property keeps
    // its other lines readable. Values of other properties, and of classes that are no known
    // connection, are returned as they are.
    if (IsPasswordName(*row, property))
        return "***";
    if (SameText(std::string(row->ParamsProperty), property))
        return MaskPasswordLines(*row, text);
    return text;
}
