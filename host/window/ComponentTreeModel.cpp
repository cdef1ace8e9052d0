#include "host/window/ComponentTreeModel.h"

#include "platform/classes/ClassRegistry.h"

TComponentTreeModel::TComponentTreeModel(TModuleDocument& document, QObject* parent)
    : QAbstractItemModel(parent), FDocument(document) {
    Add(document.Tree(), -1);
}

void TComponentTreeModel::Add(const TFormObject& object, int parent) {
    const int self = static_cast<int>(FNodes.size());
    TNode node;
    node.Name = object.Name;
    node.ClassName = object.ClassName;
    node.Parent = parent;
    node.Component = parent < 0 ? &FDocument.Root() : ComponentOf(object, parent);
    // A stand-in keeps the name of a class the host does not know; the root of a user's class
    // is shown with the class it designs as.
    const TLoadedObject* loaded = node.Component != nullptr ? FDocument.ObjectOf(node.Component) : nullptr;
    if (parent < 0) {
        if (!SameText(node.Component->ClassName(), object.ClassName))
            node.ClassName += " (" + node.Component->ClassName() + ")";
    } else {
        node.KnownClass = loaded != nullptr ? loaded->Known : false;
    }
    if (parent >= 0) {
        node.Row = static_cast<int>(FNodes[static_cast<std::size_t>(parent)].Children.size());
        FNodes[static_cast<std::size_t>(parent)].Children.push_back(self);
    }
    FNodes.push_back(std::move(node));
    for (const TFormObject& child : object.Children)
        Add(child, self);
}

// The component an object names where its description names it: in the scope of the nearest
// object above it that owns its children's names (an inline frame, a component of an unknown
// class that owns its pages), else in the root's. Two reports may each hold a page named Data.
TComponent* TComponentTreeModel::ComponentOf(const TFormObject& object, int parent) const {
    const std::string name(object.Name);
    for (int above = parent; above > 0; above = FNodes[static_cast<std::size_t>(above)].Parent)
        if (const TComponent* owner = FNodes[static_cast<std::size_t>(above)].Component)
            if (TComponent* owned = owner->FindComponent(name))
                return owned;
    return FDocument.FindComponent(name);
}

QModelIndex TComponentTreeModel::IndexOfNode(int node) const {
    if (node < 0)
        return {};
    return createIndex(FNodes[static_cast<std::size_t>(node)].Row, 0, static_cast<quintptr>(node));
}

QModelIndex TComponentTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= 2)
        return {};
    if (!parent.isValid())
        return row == 0 && !FNodes.empty() ? createIndex(0, column, quintptr{0}) : QModelIndex();
    const TNode& node = FNodes[parent.internalId()];
    if (static_cast<std::size_t>(row) >= node.Children.size())
        return {};
    return createIndex(row, column, static_cast<quintptr>(node.Children[static_cast<std::size_t>(row)]));
}

QModelIndex TComponentTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfNode(FNodes[child.internalId()].Parent);
}

int TComponentTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return FNodes.empty() ? 0 : 1;
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(FNodes[parent.internalId()].Children.size());
}

int TComponentTreeModel::columnCount(const QModelIndex&) const { return 2; }

QVariant TComponentTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const TNode& node = FNodes[index.internalId()];
    if (index.column() == 0)
        return QString::fromStdString(node.Name.empty() ? "(unnamed)" : node.Name);
    return QString::fromStdString(node.KnownClass ? node.ClassName : node.ClassName + " (unknown class)");
}

QVariant TComponentTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Name") : QStringLiteral("Class");
}

TComponent* TComponentTreeModel::ComponentAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const TNode& node = FNodes[index.internalId()];
    return node.Name.empty() && node.Parent >= 0 ? nullptr : node.Component;
}

QModelIndex TComponentTreeModel::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < FNodes.size(); ++i)
        if (!FNodes[i].Name.empty() && SameText(FNodes[i].Name, name))
            return IndexOfNode(static_cast<int>(i));
    return {};
}

void TComponentTreeModel::Refresh() {
    for (std::size_t i = 0; i < FNodes.size(); ++i) {
        TNode& node = FNodes[i];
        if (node.Component != nullptr && !node.Name.empty())
            node.Name = node.Component->Name();
        const QModelIndex index = IndexOfNode(static_cast<int>(i));
        emit dataChanged(index, index.siblingAtColumn(1));
    }
}
