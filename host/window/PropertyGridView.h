#pragma once
// The Inspector pane's view, with the keys of the environment's inspector: arrows move between
// rows, Enter starts editing a row's value and commits it, Escape cancels it, Ctrl+Enter and a
// double-click press the row's ellipsis button. Values are edited in place by their kind (a
// line, a number within its bounds, a drop-down of the editor's values, a check box); a row
// whose editor has a dialog shows an ellipsis button at the right of its value.
#include "host/window/PropertyGridModel.h"

#include <QStyledItemDelegate>
#include <QTreeView>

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

private:
    TPropertyGridModel& FModel;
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
