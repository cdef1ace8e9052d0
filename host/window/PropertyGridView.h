#pragma once
// The Inspector pane's view, with the keys of the environment's inspector: arrows move between
// rows, also while a value is typed, which they commit first; Enter starts editing a row's
// value and commits it, Escape cancels it, Ctrl+Enter and a double-click press the row's
// ellipsis button. A value the row's editor refuses (a number out of its range) keeps the cell
// open with what was typed, after the reason was shown. Values are edited in place by their
// kind (a line, a number, a drop-down of the editor's values, a check box); a row whose editor
// has a dialog shows an ellipsis button at the right of its value.
#include "host/window/PropertyGridModel.h"

#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>

class TPropertyGridDelegate : public QStyledItemDelegate {
public:
    explicit TPropertyGridDelegate(TPropertyGridModel& model, QObject* parent = nullptr);

    // Where the ellipsis button stands in a value cell.
    static QRect EllipsisRect(const QRect& cell);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The cell being edited, and what to do after Up (-1) or Down (1) committed it.
    std::function<QModelIndex()> EditedCell;
    std::function<void(int step)> OnStep;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Gives the model what the editor holds; false when the row's editor refused it.
    bool Commit(QWidget* editor);

    TPropertyGridModel& FModel;
    int FCommitting = 0; // a refusal's message box takes the focus from the editor meanwhile
};

class TPropertyGridView : public QTreeView {
public:
    TPropertyGridView(TPropertyGridModel& model, QWidget* parent = nullptr);

    // The ellipsis button of the row's value cell, in viewport coordinates.
    QRect EllipsisRect(const QModelIndex& index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TPropertyGridModel& FModel;
};
