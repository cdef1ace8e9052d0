#pragma once
// The Inspector pane's rows over the selected components, as TInspector offers them: each
// property with the text its editor's GetValue gives, unfolding into its sub-properties where
// the editor says paSubProperties; after them, read-only, the values the module holds that the
// host keeps without modelling them, readable (KeptValueText.h). Events and kept values are
// drawn as not editable. With one component selected the first row is its Name, read-only
// for one that an ancestor or a frame made (as the environment keeps it), whose edit renames
// the component through the session. Values are changed through the session, so that the
// module's text follows: text typed in place goes to the editor's SetValue, a set element's
// check box to its True/False, and the ellipsis calls the editor's Edit.
#include "host/document/DesignSession.h"
#include "platform/designide/SelectionProperties.h"

#include <QAbstractItemModel>

#include <functional>
#include <string>
#include <vector>

// How a row's value is edited in place.
enum class TInPlaceEdit { None, Text, Integer, List, EditableList, Check };

class TPropertyGridModel : public QAbstractItemModel {
public:
    explicit TPropertyGridModel(TDesignSession& session, QObject* parent = nullptr);

    void Select(std::vector<TComponent*> selection);
    const std::vector<TComponent*>& Selection() const { return FInspector.Selection(); }
    // Reads every shown value again.
    void Refresh();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    TInPlaceEdit EditKind(const QModelIndex& index) const;
    bool HasEllipsis(const QModelIndex& index) const;
    // The values a drop-down offers, as the editor's GetValues gives them.
    std::vector<std::string> Values(const QModelIndex& index) const;
    // Whether the row's value refers to a component.
    bool IsReference(const QModelIndex& index) const;
    // The bounds of an integer row.
    std::pair<std::int64_t, std::int64_t> Range(const QModelIndex& index) const;
    // Calls the row's Edit; false when the row has no ellipsis.
    bool PressEllipsis(const QModelIndex& index);
    // The row of a dotted property name (Font.Style.fsBold), column 0; invalid when not shown.
    QModelIndex IndexOfProperty(const std::string& path) const;
    // The dotted name of a row.
    std::string PathOf(const QModelIndex& index) const;

    // Called with the reason when an editor refused a value or Edit raised.
    std::function<void(const std::string& message)> OnError;
    // Called after a rename with what the other modules opened hold of the old name.
    std::function<void(const std::vector<TDesignSession::TOutsideReference>& references)> OnOutsideReferences;

private:
    struct TRow {
        std::string Name;
        std::string Path;
        TPropertyEditorRef Editor; // null for a kept value and the Name row
        bool IsName = false;       // the component's name, which a rename changes
        TPropertyAttributes Attributes;
        std::string KeptText;   // as the cell shows it, on one line
        std::string KeptWhole;  // as its tip shows it, a list's lines one a line
        std::string KeptReason; // why the host keeps it: "not a property of TLabel"
        int Parent = -1;
        int Row = 0;
        std::vector<int> Children;
    };

    int AddRow(TRow row);
    void AddSubProperties(int parent, int depth);
    void AddKeptValues();
    // The Name row's component: the one selected.
    TComponent* Named() const { return FInspector.Selection().size() == 1 ? FInspector.Selection().front() : nullptr; }
    bool Rename(const std::string& name);
    const TRow& RowOf(const QModelIndex& index) const { return FRows[index.internalId()]; }
    QModelIndex IndexOfRow(int row, int column) const;
    // One step of the session's history, named after the row's property.
    bool Apply(const std::function<void()>& change, const std::string& what);
    // An event the class publishes: it names the unit's method, which only the unit's code
    // changes, so it shows as the kept values do.
    static bool IsEvent(const TRow& row);

    TDesignSession& FSession;
    TInspector FInspector;
    std::vector<TRow> FRows;
    std::vector<int> FTopRows;
};
