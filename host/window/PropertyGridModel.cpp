/*
 * Presents the properties of the selected components to Qt views as a tree of two columns, name
 * and value. Select rebuilds the rows inside a model reset: the name, the inspector's editors with
 * their sub-properties, then the values the module keeps as written. The rows lie in one flat
 * vector and each model index carries a position in it, so rows are added or cleared only during a
 * reset. Edits go through Apply or Rename, which change the session, have the views read again and
 * pass an Exception's message to OnError.
 */
#include "host/window/PropertyGridModel.h"

#include "host/output/SecretValues.h"
#include "host/window/KeptValueText.h"
#include "platform/designide/StandardPropertyEditors.h"

#include <QBrush>
#include <QPalette>

namespace {

// Sub-properties do not nest this deep in any module; the bound keeps a cycle finite.
constexpr int MaxDepth = 6;

} // namespace

TPropertyGridModel::TPropertyGridModel(TDesignSession& session, QObject* parent)
    : QAbstractItemModel(parent), FSession(session), FInspector(session.Document().Designer()) {}

// The parent must already be in FRows. The result is the position in FRows, while Row is the place
// among the siblings, which Qt asks for: with five rows stored, the third child of row 1 is stored
// at 5 and has Row 2.
int TPropertyGridModel::AddRow(TRow row) {
    const int index = static_cast<int>(FRows.size());
    if (row.Parent >= 0) {
        row.Row = static_cast<int>(FRows[static_cast<std::size_t>(row.Parent)].Children.size());
        FRows[static_cast<std::size_t>(row.Parent)].Children.push_back(index);
    } else {
        row.Row = static_cast<int>(FTopRows.size());
        FTopRows.push_back(index);
    }
    FRows.push_back(std::move(row));
    return index;
}

void TPropertyGridModel::Select(std::vector<TComponent*> selection) {
    // The reset has to begin before the rows are cleared, as indexes the views hold carry
    // positions in FRows.
    beginResetModel();
    FRows.clear();
    FTopRows.clear();
    FInspector.Select(std::move(selection));
    if (Named() != nullptr) {
        TRow name;
        name.Name = "Name";
        name.Path = "Name";
        name.IsName = true;
        AddRow(std::move(name));
    }
    for (TInspectorRow& offered : FInspector.Properties()) {
        TRow row;
        row.Name = offered.Name;
        row.Path = offered.Name;
        row.Editor = offered.Editor;
        row.Attributes = offered.Attributes;
        const int added = AddRow(std::move(row));
        AddSubProperties(added, 1);
    }
    AddKeptValues();
    endResetModel();
}

// A top row's children are added at depth 1, so with MaxDepth 6 the rows reach at most six levels
// below a top row.
void TPropertyGridModel::AddSubProperties(int parent, int depth) {
    if (depth > MaxDepth || !FRows[static_cast<std::size_t>(parent)].Attributes.Contains(paSubProperties))
        return;
    // The editors are gathered first, so the recursion that grows FRows starts only after
    // GetProperties has returned.
    std::vector<TPropertyEditorRef> subEditors;
    FRows[static_cast<std::size_t>(parent)].Editor->GetProperties(
        [&](const TPropertyEditorRef& editor) { subEditors.push_back(editor); });
    for (const TPropertyEditorRef& editor : subEditors) {
        // Taken anew on each pass, because AddRow may move the rows in memory and leave an older
        // reference dangling. A Size under Font gets the path Font.Size.
        const TRow& owner = FRows[static_cast<std::size_t>(parent)];
        TRow row;
        row.Name = editor->GetName();
        row.Path = owner.Path + "." + row.Name;
        row.Editor = editor;
        row.Attributes = editor->GetAttributes();
        row.Parent = parent;
        const int added = AddRow(std::move(row));
        AddSubProperties(added, depth + 1);
    }
}

void TPropertyGridModel::AddKeptValues() {
    // Kept values belong to one loaded object, so an empty or multiple selection shows none.
    if (FInspector.Selection().size() != 1)
        return;
    const TLoadedObject* object = FSession.Document().ObjectOf(FInspector.Selection().front());
    if (object == nullptr)
        return;
    // What the loader applied shows above; what it kept as the module holds it follows, read
    // only. An event the class publishes shows above with the method it names.
    for (const TKeptValue& kept : FSession.Document().KeptOf(*object)) {
        if (kept.Reason == TKeptReason::Event)
            continue;
        // Editor stays unset, which is how the other methods tell a kept value and leave it read
        // only.
        TRow row;
        row.Name = kept.Name;
        row.Path = kept.Name;
        // Cell and tip are both made from what ShownKeptValue returns, not from the kept text
        // itself, so a masked value is masked in both.
        TKeptValueText shown = ReadableKeptValue(ShownKeptValue(kept.Name, kept.Text));
        row.KeptText = std::move(shown.Cell);
        row.KeptWhole = std::move(shown.Whole);
        row.KeptReason = KeptReasonText(kept);
        AddRow(std::move(row));
    }
}

void TPropertyGridModel::Refresh() {
    if (FRows.empty())
        return;
    // Only values are announced as changed here; the set of rows stays the same until the next
    // Select.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
    // A dataChanged range must lie under one parent, so each group of children needs a signal of
    // its own.
    for (const TRow& row : FRows)
        if (!row.Children.empty())
            emit dataChanged(IndexOfRow(row.Children.front(), 0), IndexOfRow(row.Children.back(), 1));
}

// Takes a position in FRows, not a row number under a parent. A negative one, the Parent of a top
// row, gives the invalid index that stands for the root.
QModelIndex TPropertyGridModel::IndexOfRow(int row, int column) const {
    if (row < 0)
        return {};
    return createIndex(FRows[static_cast<std::size_t>(row)].Row, column, static_cast<quintptr>(row));
}

QModelIndex TPropertyGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= 2)
        return {};
    const std::vector<int>& rows = parent.isValid() ? RowOf(parent).Children : FTopRows;
    if (static_cast<std::size_t>(row) >= rows.size())
        return {};
    // The index carries the position in FRows, from which RowOf and parent find the row again.
    return createIndex(row, column, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]));
}

QModelIndex TPropertyGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    // Parents are given in column 0, the only column for which rowCount reports children.
    return IndexOfRow(RowOf(child).Parent, 0);
}

int TPropertyGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(FTopRows.size());
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(RowOf(parent).Children.size());
}

int TPropertyGridModel::columnCount(const QModelIndex&) const { return 2; }

QVariant TPropertyGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const TRow& row = RowOf(index);
    // The name row comes first because it has no Editor either and would otherwise be treated as a
    // kept value.
    if (row.IsName) {
        const bool renamable = FSession.Renamable(*Named());
        if (role == Qt::ForegroundRole && !renamable)
            return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
        if (role == Qt::ToolTipRole && !renamable)
            return QStringLiteral("Named by the module that made it");
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return QString::fromStdString(index.column() == 0 ? row.Name : Named()->Name());
        return {};
    }
    if (role == Qt::ForegroundRole && (!row.Editor || IsEvent(row)))
        return QBrush(QPalette().color(QPalette::Disabled, QPalette::Text));
    if (role == Qt::ToolTipRole && IsEvent(row))
        return QStringLiteral("An event: the method of the unit that handles it, which the unit's code changes");
    // A kept value may be longer than its cell (a list of parameters): its tip shows it whole,
    // and why it was kept.
    if (role == Qt::ToolTipRole && !row.Editor) {
        const QString why = QStringLiteral("Kept as the module holds it: ") + QString::fromStdString(row.KeptReason);
        // The value column's tip has the whole text and then the reason; the name column's tip has
        // the reason alone.
        return index.column() == 1 ? QString::fromStdString(row.KeptWhole) + QStringLiteral("\n\n") + why : why;
    }
    if (index.column() == 0)
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(row.Name)) : QVariant();
    if (!row.Editor)
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(row.KeptText)) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        try {
            // When the selected components differ in this value, the cell is blank.
            return QString::fromStdString(row.Editor->AllEqual() ? row.Editor->GetValue() : std::string());
        } catch (const Exception& e) {
            // An editor that fails shows its message in the cell, in parentheses, as exceptions
            // must not pass through Qt's own code.
            return QString::fromStdString("(" + e.Message + ")");
        }
    }
    if (role == Qt::CheckStateRole && EditKind(index) == TInPlaceEdit::Check)
        return row.Editor->GetValue() == "True" ? Qt::Checked : Qt::Unchecked;
    return {};
}

// Hands the edit to the session together with the selection and the property's path as its label.
// The views read again after a failure too, so a cell does not go on showing text that was
// refused.
bool TPropertyGridModel::Apply(const std::function<void()>& change, const std::string& what) {
    try {
        FSession.Change(FInspector.Selection(), change, what);
    } catch (const Exception& e) {
        Refresh();
        if (OnError)
            OnError(e.Message);
        return false;
    }
    Refresh();
    return true;
}

bool TPropertyGridModel::Rename(const std::string& name) {
    std::vector<TDesignSession::TOutsideReference> outside;
    try {
        outside = FSession.Rename(*Named(), name);
    } catch (const Exception& e) {
        Refresh();
        if (OnError)
            OnError(e.Message);
        return false;
    }
    Refresh();
    // Reported only once the rename has succeeded and the views have been refreshed.
    if (!outside.empty() && OnOutsideReferences)
        OnOutsideReferences(outside);
    return true;
}

bool TPropertyGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 1)
        return false;
    const TRow& row = RowOf(index);
    const TInPlaceEdit kind = EditKind(index);
    // The name does not go through an editor and Apply; the session renames the component itself.
    if (row.IsName)
        return role == Qt::EditRole && kind == TInPlaceEdit::Text && Rename(value.toString().toStdString());
    if (role == Qt::CheckStateRole && kind == TInPlaceEdit::Check) {
        const bool on = value.toInt() == Qt::Checked;
        return Apply([&] { row.Editor->SetValue(on ? "True" : "False"); }, row.Path);
    }
    if (role != Qt::EditRole || kind == TInPlaceEdit::None)
        return false;
    const std::string text = value.toString().toStdString();
    // Leaving a cell with its text unchanged counts as success but makes no change in the session.
    // When the values differ, whatever text comes in is applied, even the empty text the cell
    // showed.
    if (row.Editor->AllEqual() && text == row.Editor->GetValue())
        return true;
    return Apply([&] { row.Editor->SetValue(text); }, row.Path);
}

bool TPropertyGridModel::IsEvent(const TRow& row) {
    return row.Editor && row.Editor->GetPropInfo()->PropType->Kind == TTypeKind::tkMethod;
}

// Decides how the value cell is edited; flags, setData and the check state in data all follow it.
// The order of the tests matters, as the first that fits wins.
TInPlaceEdit TPropertyGridModel::EditKind(const QModelIndex& index) const {
    if (!index.isValid())
        return TInPlaceEdit::None;
    const TRow& row = RowOf(index);
    if (row.IsName)
        return FSession.Renamable(*Named()) ? TInPlaceEdit::Text : TInPlaceEdit::None;
    if (!row.Editor || row.Attributes.Contains(paReadOnly))
        return TInPlaceEdit::None;
    // Tested before the value list, so a set element gets a check box even if it offers a list as
    // well.
    if (dynamic_cast<TSetElementProperty*>(row.Editor.get()) != nullptr)
        return TInPlaceEdit::Check;
    const TTypeInfo& type = *row.Editor->GetPropInfo()->PropType;
    // A value list goes before the type, so an integer whose editor offers one gets List and not
    // EditableList.
    if (row.Attributes.Contains(paValueList))
        return TInPlaceEdit::List;
    switch (type.Kind) {
    case TTypeKind::tkInteger:
        // An integer type with named values lets the person pick a name or type a number; one
        // without names takes a number only.
        return type.IntIdents.empty() ? TInPlaceEdit::Integer : TInPlaceEdit::EditableList;
    case TTypeKind::tkString:
    case TTypeKind::tkFloat:
    case TTypeKind::tkVariant:
        return TInPlaceEdit::Text;
    // Other kinds are not edited in the cell itself; they may still have sub-properties or an
    // ellipsis.
    default:
        return TInPlaceEdit::None;
    }
}

Qt::ItemFlags TPropertyGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() != 1)
        return flags;
    switch (EditKind(index)) {
    case TInPlaceEdit::None:
        return flags;
    case TInPlaceEdit::Check:
        // Checkable but not editable: the view toggles the box through setData and opens no
        // editor.
        return flags | Qt::ItemIsUserCheckable;
    default:
        return flags | Qt::ItemIsEditable;
    }
}

QVariant TPropertyGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Property") : QStringLiteral("Value");
}

bool TPropertyGridModel::HasEllipsis(const QModelIndex& index) const {
    return index.isValid() && RowOf(index).Editor && RowOf(index).Attributes.Contains(paDialog);
}

std::vector<std::string> TPropertyGridModel::Values(const QModelIndex& index) const {
    std::vector<std::string> values;
    if (index.isValid() && RowOf(index).Editor) {
        const TRow& row = RowOf(index);
        const TTypeInfo& type = *row.Editor->GetPropInfo()->PropType;
        // For an integer the names come from its type, and the editor's GetValues is not asked.
        if (type.Kind == TTypeKind::tkInteger) {
            for (const auto& ident : type.IntIdents)
                values.push_back(ident.first);
        } else {
            row.Editor->GetValues([&](const std::string& value) { values.push_back(value); });
        }
    }
    return values;
}

bool TPropertyGridModel::IsReference(const QModelIndex& index) const {
    return index.isValid() && RowOf(index).Editor &&
           dynamic_cast<TComponentProperty*>(RowOf(index).Editor.get()) != nullptr;
}

// The index must be valid and its row must have an Editor, as neither is checked here.
std::pair<std::int64_t, std::int64_t> TPropertyGridModel::Range(const QModelIndex& index) const {
    const TTypeInfo& type = *RowOf(index).Editor->GetPropInfo()->PropType;
    return {IntegerMinValue(type), IntegerMaxValue(type)};
}

bool TPropertyGridModel::PressEllipsis(const QModelIndex& index) {
    if (!HasEllipsis(index))
        return false;
    // A reference of its own keeps the editor alive even if the rows are rebuilt while Edit runs.
    TPropertyEditorRef editor = RowOf(index).Editor;
    Apply([&] { editor->Edit(); }, RowOf(index).Path);
    // True means the row has an ellipsis and the press was handled, even when the edit failed and
    // OnError was told.
    return true;
}

// Letter case does not matter and the first match wins. Offered properties are stored before kept
// values, so they are found first when the paths are the same.
QModelIndex TPropertyGridModel::IndexOfProperty(const std::string& path) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (SameText(FRows[i].Path, path))
            return IndexOfRow(static_cast<int>(i), 0);
    return {};
}

std::string TPropertyGridModel::PathOf(const QModelIndex& index) const {
    return index.isValid() ? RowOf(index).Path : std::string();
}
