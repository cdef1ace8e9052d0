/*
 * Puts in-place editors, an ellipsis button and keyboard control on the rows of a property model.
 * The delegate builds a widget by the cell's edit kind, fills it from the model's edit text and
 * hands its text back through setData, where the value is taken or refused. Keys typed in an open
 * editor pass through eventFilter, which commits, closes the editor and then asks the view to
 * move. The delegate reaches the view through two callbacks, EditedCell and OnStep, which both go
 * by the view's current index.
 */
#include "host/window/PropertyGridView.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace {

constexpr int EllipsisWidth = 22;

// A number typed whole, whatever its size: a spin box takes no digit that would leave its
// range, so that 99999999999 became 999999999 as it was typed. A number beyond the range is
// refused by the row's editor with the range when it is committed.
class TIntegerEditor : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    QValidator::State validate(QString& input, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(input, pos);
        if (state != QValidator::Invalid)
            return state;
        // A number outside the range comes back Invalid from the base class, and the key would be
        // swallowed. With a range of 0 to 100, 250 matches the pattern and becomes Intermediate,
        // so the digits stay; 12a does not match and is still refused.
        static const QRegularExpression number(QStringLiteral("^[-+]?[0-9]+$"));
        return number.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
    }
};

// What an editor holds, as the row's editor is to be given it.
QString EditedText(QWidget* editor) {
    // The text rather than value(): a spin box's value stays within its range, and a number beyond
    // it must reach the model to be refused there.
    if (auto* spin = dynamic_cast<QSpinBox*>(editor))
        return spin->cleanText();
    if (auto* combo = dynamic_cast<QComboBox*>(editor))
        return combo->currentText();
    if (auto* line = dynamic_cast<QLineEdit*>(editor))
        return line->text();
    return {};
}

// The bounds of a row are 64-bit and a spin box takes int, so an upper bound of 4294967295 becomes
// 2147483647.
int Clamp(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

TPropertyGridDelegate::TPropertyGridDelegate(TPropertyGridModel& model, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model) {}

// QRect::right() is the last column inside the cell, hence the + 1: a cell from 100 to 299 gets a
// button from 278 to 299.
QRect TPropertyGridDelegate::EllipsisRect(const QRect& cell) {
    return QRect(cell.right() - EllipsisWidth + 1, cell.top(), EllipsisWidth, cell.height());
}

QWidget* TPropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    switch (FModel.EditKind(index)) {
    case TInPlaceEdit::Integer: {
        auto* spin = new TIntegerEditor(parent);
        const auto [low, high] = FModel.Range(index);
        spin->setRange(Clamp(low), Clamp(high));
        spin->setFrame(false);
        return spin;
    }
    case TInPlaceEdit::List:
    case TInPlaceEdit::EditableList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(FModel.EditKind(index) == TInPlaceEdit::EditableList);
        // A reference can also refer to none: the empty entry first.
        if (FModel.IsReference(index))
            combo->addItem(QString());
        for (const std::string& value : FModel.Values(index))
            combo->addItem(QString::fromStdString(value));
        return combo;
    }
    case TInPlaceEdit::Text: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        return line;
    }
    case TInPlaceEdit::None:
    case TInPlaceEdit::Check:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TPropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* spin = dynamic_cast<QSpinBox*>(editor)) {
        spin->setValue(text.toInt());
    } else if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
        // Text missing from the list can be shown by an editable combo; a fixed list keeps the
        // entry it stands on.
        const int at = combo->findText(text);
        if (at >= 0)
            combo->setCurrentIndex(at);
        else if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto* line = dynamic_cast<QLineEdit*>(editor)) {
        line->setText(text);
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

// Qt calls this when it commits an editor itself, as on a loss of focus. The base class would pass
// on a spin box's value, already held to its range, so for these widgets the text is sent instead,
// as Commit does.
void TPropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (dynamic_cast<QSpinBox*>(editor) != nullptr || dynamic_cast<QComboBox*>(editor) != nullptr ||
        dynamic_cast<QLineEdit*>(editor) != nullptr)
        model->setData(index, EditedText(editor));
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

bool TPropertyGridDelegate::Commit(QWidget* editor) {
    // With no cell to write to there is nothing to refuse, so the caller goes on and closes the
    // editor.
    const QModelIndex cell = EditedCell ? EditedCell() : QModelIndex();
    if (!cell.isValid())
        return true;
    ++FCommitting;
    const bool taken = FModel.setData(cell, EditedText(editor));
    --FCommitting;
    return taken;
}

bool TPropertyGridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = dynamic_cast<QWidget*>(object);
    if (editor == nullptr)
        return QStyledItemDelegate::eventFilter(object, event);
    // The base class answers a focus loss by committing and closing. During Commit that would send
    // the refused value again and close the editor that is to stay open; returning false still
    // lets the widget itself see the event.
    if (event->type() == QEvent::FocusOut && FCommitting > 0)
        return false;
    if (event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Modified keys keep their usual meaning in the editor. The keypad flag is not in the mask, so
    // the keypad's Enter commits as well.
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier)) != 0)
        return QStyledItemDelegate::eventFilter(object, event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    // Enter leaves step at 0: it commits and closes without leaving the row.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        break;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // An open drop-down list takes the arrows and Enter itself.
    if (auto* combo = dynamic_cast<QComboBox*>(editor); combo != nullptr && combo->view()->isVisible())
        return false;
    const QString typed = EditedText(editor);
    if (!Commit(editor)) {
        // The reason was shown, and what was typed stays to be mended: a spin box puts its
        // last value back when the message takes the focus.
        if (auto* line = editor->findChild<QLineEdit*>(); line != nullptr && dynamic_cast<QSpinBox*>(editor))
            line->setText(typed);
        return true;
    }
    // The value is already in the model, so commitData is not emitted. The step comes last because
    // EditedCell follows the current row: moving first would aim the commit at the neighbour.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (step != 0 && OnStep)
        OnStep(step);
    return true;
}

void TPropertyGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    if (index.column() != 1 || !FModel.HasEllipsis(index)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem text = option;
    text.rect.setRight(text.rect.right() - EllipsisWidth);
    QStyledItemDelegate::paint(painter, text, index);
    // The cell holds no real button; it is drawn here, and editorEvent tests clicks against the
    // same rectangle.
    QStyleOptionButton button;
    button.rect = EllipsisRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool TPropertyGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease && index.column() == 1 && FModel.HasEllipsis(index)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && EllipsisRect(option.rect).contains(mouse->position().toPoint())) {
            FModel.PressEllipsis(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

TPropertyGridView::TPropertyGridView(TPropertyGridModel& model, QWidget* parent) : QTreeView(parent), FModel(model) {
    setModel(&model);
    auto* delegate = new TPropertyGridDelegate(model, this);
    delegate->EditedCell = [this] { return currentIndex().siblingAtColumn(1); };
    delegate->OnStep = [this](int step) {
        // Above and below follow the rows as shown, through unfolded sub-properties; past either
        // end the index is invalid and the current row stays.
        const QModelIndex current = currentIndex();
        const QModelIndex next = step < 0 ? indexAbove(current) : indexBelow(current);
        if (next.isValid())
            setCurrentIndex(next);
    };
    setItemDelegate(delegate);
    setObjectName(QStringLiteral("Inspector"));
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double-click is left out of the triggers because the handler connected below decides between
    // the ellipsis and an editor.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 170);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const QModelIndex value = index.siblingAtColumn(1);
        if (FModel.HasEllipsis(value))
            FModel.PressEllipsis(value);
        else if (FModel.EditKind(value) != TInPlaceEdit::None && FModel.EditKind(value) != TInPlaceEdit::Check)
            edit(value);
    });
}

QRect TPropertyGridView::EllipsisRect(const QModelIndex& index) const {
    return TPropertyGridDelegate::EllipsisRect(visualRect(index.siblingAtColumn(1)));
}

void TPropertyGridView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QModelIndex value = currentIndex().siblingAtColumn(1);
    // Ctrl+Enter on a row without a button is not stopped here and acts as a plain Enter.
    if (enter && (event->modifiers() & Qt::ControlModifier) && FModel.HasEllipsis(value)) {
        FModel.PressEllipsis(value);
        return;
    }
    if (enter && state() != QAbstractItemView::EditingState && value.isValid()) {
        // A check row gets no editor from Enter; the value is flipped directly, Checked to
        // Unchecked and any other state to Checked.
        if (FModel.EditKind(value) == TInPlaceEdit::Check) {
            const bool on = value.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            FModel.setData(value, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
        if (FModel.EditKind(value) != TInPlaceEdit::None) {
            setCurrentIndex(value);
            edit(value);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}
