#pragma once
// The components of a module as the Components pane shows them: every component its designer
// holds (DesignTree.h), those its ancestors and its placed frames gave included, the root
// first, each under the one that encloses it, with its name, its class and where it comes from:
// "inherited from TFrmBase", "in frame Frame1", shown in italics as not the module's own. An
// object of a class the host does not know says so. Rows point at the loaded components, whose
// names they read again on Refresh.
#include "host/document/DesignTree.h"
#include "host/document/ModuleDocument.h"

#include <QAbstractItemModel>

#include <memory>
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

    const TDesignTree& Tree() const { return FTree; }
    // The component a row stands for; null for an object without a name, which no edit reaches.
    TComponent* ComponentAt(const QModelIndex& index) const;
    // The row of the component of that name (the root included; a name of the root's scope
    // before one of a frame's), or an invalid index.
    QModelIndex IndexOf(const std::string& name) const;
    QModelIndex IndexOf(const TComponent* component) const;
    // Reads every shown name again (after a rename, or its undo).
    void Refresh();

private:
    QModelIndex IndexOfNode(int node) const;
    int RowOf(int node) const;
    std::string ClassText(const TDesignNode& node) const;

    TModuleDocument& FDocument;
    TDesignTree FTree;
    std::vector<int> FRows; // each node's row under its parent
};
