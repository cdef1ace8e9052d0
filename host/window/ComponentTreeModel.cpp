/*
 * Shows the design tree of a module to Qt's views as three columns: name, class and origin. An
 * index carries its node's number in FTree as the internal id, the root being node 0, and the
 * methods get back to the node through that number. FRows complements the tree with each node's
 * row under its parent, which parent() needs to build an index. The constructor fills both, while
 * names and classes are read from the components on each call to data.
 */
#include "host/window/ComponentTreeModel.h"

#include "platform/rtl/Strings.h"

#include <QFont>

// FRows takes its size from FTree, so FTree has to be initialised first, which depends on the
// order in which the class declares them.
TComponentTreeModel::TComponentTreeModel(TModuleDocument& document, QObject* parent)
    : QAbstractItemModel(parent), FDocument(document), FTree(document), FRows(FTree.Nodes().size(), 0) {
    // Turns the child lists around: if node 7 is the third child of its parent, FRows[7] becomes
    // 2. The root is in no child list and keeps 0.
    for (const TDesignNode& node : FTree.Nodes())
        for (std::size_t row = 0; row < node.Children.size(); ++row)
            FRows[static_cast<std::size_t>(node.Children[row])] = static_cast<int>(row);
}

int TComponentTreeModel::RowOf(int node) const { return FRows[static_cast<std::size_t>(node)]; }

// A negative number means no node, as the root's Parent does, and gives the invalid index that Qt
// takes for the top level. Other nodes get column 0, the column that children hang from.
QModelIndex TComponentTreeModel::IndexOfNode(int node) const {
    if (node < 0)
        return {};
    return createIndex(RowOf(node), 0, static_cast<quintptr>(node));
}

QModelIndex TComponentTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= 3)
        return {};
    // The top level has one row, the root, so any other row there has no index.
    if (!parent.isValid())
        return row == 0 && !FTree.Nodes().empty() ? createIndex(0, column, quintptr{0}) : QModelIndex();
    const TDesignNode& node = FTree.Node(static_cast<int>(parent.internalId()));
    if (static_cast<std::size_t>(row) >= node.Children.size())
        return {};
    return createIndex(row, column, static_cast<quintptr>(node.Children[static_cast<std::size_t>(row)]));
}

QModelIndex TComponentTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfNode(FTree.Node(static_cast<int>(child.internalId())).Parent);
}

int TComponentTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return FTree.Nodes().empty() ? 0 : 1;
    // Only the first column has children, as Qt's views expect; otherwise the same subtree would
    // be counted under each column.
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(FTree.Node(static_cast<int>(parent.internalId())).Children.size());
}

int TComponentTreeModel::columnCount(const QModelIndex&) const { return 3; }

// The class as the module writes it; a root of the user's class with the class it designs as,
// a stand-in saying that its class is unknown.
std::string TComponentTreeModel::ClassText(const TDesignNode& node) const {
    // The root's object is the farthest ancestor's first: its own class is the module's.
    const std::string written = node.Parent < 0 ? FDocument.RootClassName() : std::string(node.Object->ClassName());
    // A root whose component class matches the written name shows that name alone; otherwise both
    // appear, as in "TMainForm (TForm)".
    if (node.Parent < 0)
        return SameText(node.Component->ClassName(), written) ? written
                                                              : written + " (" + node.Component->ClassName() + ")";
    return node.Object->Known ? written : written + " (unknown class)";
}

QVariant TComponentTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TDesignNode& node = FTree.Node(static_cast<int>(index.internalId()));
    // Italics mark a node that comes from an ancestor or a frame, in each column. An Own node
    // falls through to the next test and gets no font, so the view uses its default.
    if (role == Qt::FontRole && node.Origin != TComponentOrigin::Own) {
        QFont font;
        font.setItalic(true);
        return font;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return QString::fromStdString(node.Component->Name().empty() ? "(unnamed)" : node.Component->Name());
    case 1:
        return QString::fromStdString(ClassText(node));
    default:
        switch (node.Origin) {
        case TComponentOrigin::Inherited:
            return QString::fromStdString("inherited from " + node.Ancestor);
        case TComponentOrigin::Frame:
            return QString::fromStdString("in frame " + node.Frame->Name());
        case TComponentOrigin::Own:
            break;
        }
        return QString();
    }
}

QVariant TComponentTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Name") : section == 1 ? QStringLiteral("Class") : QStringLiteral("From");
}

TComponent* TComponentTreeModel::ComponentAt(const QModelIndex& index) const {
    if (!index.isValid())
        return nullptr;
    const TDesignNode& node = FTree.Node(static_cast<int>(index.internalId()));
    // An unnamed component below the root gives null although its row is shown, so callers must
    // expect null for a valid index too. The root is returned even without a name.
    return node.Component->Name().empty() && node.Parent >= 0 ? nullptr : node.Component;
}

// The document's own lookup goes first. If it finds nothing, or a component that has no node in
// the tree, the nodes are searched in order and the first one with that name wins. Unnamed nodes
// are skipped, so an empty name cannot match them here.
QModelIndex TComponentTreeModel::IndexOf(const std::string& name) const {
    if (const TComponent* component = FDocument.FindComponent(name))
        if (const QModelIndex found = IndexOf(component); found.isValid())
            return found;
    for (std::size_t i = 0; i < FTree.Nodes().size(); ++i)
        if (!FTree.Nodes()[i].Component->Name().empty() && SameText(FTree.Nodes()[i].Component->Name(), name))
            return IndexOfNode(static_cast<int>(i));
    return {};
}

QModelIndex TComponentTreeModel::IndexOf(const TComponent* component) const {
    return IndexOfNode(FTree.NodeOf(component));
}

// Announces changed contents only: FTree and FRows are not rebuilt here, so rows and parents stay
// as they were.
void TComponentTreeModel::Refresh() {
    if (FTree.Nodes().empty())
        return;
    // Names are read from the components each time they are shown: the views are told that
    // every row may have changed.
    for (std::size_t i = 0; i < FTree.Nodes().size(); ++i) {
        // A dataChanged range must lie under one parent, so each node gets a signal of its own,
        // spanning columns 0 to 2.
        const QModelIndex first = IndexOfNode(static_cast<int>(i));
        emit dataChanged(first, first.siblingAtColumn(2));
    }
}
