#pragma once
// The components of a module as the Components pane shows them: the root first, then what its
// description holds in file order, each object under the one whose body holds it (controls
// under their parents), with its name and class. An object of a class the host does not know
// says so. Built from the document's tree once; rows point at the loaded components.
#include "host/document/ModuleDocument.h"

#include <QAbstractItemModel>

#include <string>
#include <vector>

class TComponentTreeModel : public QAbstractItemModel {
public:
    explicit TComponentTreeModel(TModuleDocument& document, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The component a row stands for; null for an object that loaded as none.
    TComponent* ComponentAt(const QModelIndex& index) const;
    // The row of the component of that name (the root included), or an invalid index.
    QModelIndex IndexOf(const std::string& name) const;
    // Reads every shown name again (after a rename, or its undo).
    void Refresh();

private:
    struct TNode {
        std::string Name;
        std::string ClassName;
        bool KnownClass = true;
        TComponent* Component = nullptr;
        int Parent = -1;
        int Row = 0;
        std::vector<int> Children;
    };

    void Add(const TFormObject& object, int parent);
    TComponent* ComponentOf(const TFormObject& object, int parent) const;
    QModelIndex IndexOfNode(int node) const;

    TModuleDocument& FDocument;
    std::vector<TNode> FNodes; // the root is node 0
};
