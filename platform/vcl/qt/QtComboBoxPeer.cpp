#include "platform/vcl/qt/QtComboBoxPeer.h"

#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtWidgetSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// A text set by code, picked, or reached with Tab is shown from its first character, as the
// environment's combo boxes show it; Qt leaves the cursor at its end, which scrolls a long text
// to its tail. A selection over the whole text stays, with the cursor at its start.
void ShowFromTheStart(QLineEdit& edit) {
    const int length = static_cast<int>(edit.text().size());
    if (edit.hasSelectedText() && edit.selectionStart() == 0 && edit.selectionLength() == length)
        edit.setSelection(length, -length);
    else
        edit.setCursorPosition(0);
}

// QComboBox as the environment's combo box behaves on its desktop: the wheel turns only the box
// that has the focus (over another one it scrolls what is around it), and the drop-down list is
// as wide as its widest entry, within the screen, so that no name is cut in the middle.
class TQtComboBoxWidget : public QComboBox {
public:
    explicit TQtComboBoxWidget(QWidget* parent) : QComboBox(parent) { view()->setTextElideMode(Qt::ElideNone); }

    void showPopup() override {
        QComboBox::showPopup();
        QAbstractItemView* list = view();
        QWidget* popup = list->window();
        int widest = 0;
        for (int row = 0; row < count(); ++row)
            widest = std::max(widest, list->sizeHintForIndex(model()->index(row, modelColumn())).width());
        // The list's frame, and the scroll bar when not every entry fits.
        int width = widest + 2 * list->frameWidth() + (popup->width() - list->width());
        if (count() > maxVisibleItems())
            width += list->verticalScrollBar()->sizeHint().width();
        QRect geometry = popup->geometry();
        const QRect screen = (popup->screen() != nullptr ? popup->screen() : this->screen())->availableGeometry();
        geometry.setWidth(std::min(std::max(width, geometry.width()), screen.width()));
        if (geometry.right() > screen.right())
            geometry.moveRight(screen.right());
        if (geometry.left() < screen.left())
            geometry.moveLeft(screen.left());
        popup->setGeometry(geometry);
    }

protected:
    // Its line edit selects the whole text when Tab or Shift+Tab brings the focus, with the
    // cursor at the end, and keeps the cursor there when the focus goes.
    void focusInEvent(QFocusEvent* event) override {
        QComboBox::focusInEvent(event);
        if (QLineEdit* edit = lineEdit())
            ShowFromTheStart(*edit);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QComboBox::focusOutEvent(event);
        if (QLineEdit* edit = lineEdit())
            ShowFromTheStart(*edit);
    }
    // A disabled box that the model painted a colour of its own gets a text colour that reads
    // on it (ApplyColors), which the style would take for its arrow too: the arrow keeps the
    // toolkit's disabled look, so that the box does not look as if it could be opened.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        QStyleOptionComboBox frame = option;
        const QPalette defaults = QApplication::palette(this);
        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
            frame.palette.setColor(QPalette::Disabled, role, defaults.color(QPalette::Disabled, role));
        painter.drawComplexControl(QStyle::CC_ComboBox, frame);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void wheelEvent(QWheelEvent* event) override {
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }
};

struct TUpdating {
    int& Depth;
    explicit TUpdating(int& depth) : Depth(depth) { ++Depth; }
    ~TUpdating() { --Depth; }
    TUpdating(const TUpdating&) = delete;
    TUpdating& operator=(const TUpdating&) = delete;
};

bool Editable(TComboBoxStyle style) { return style == csDropDown || style == csSimple; }

} // namespace

TQtComboBoxPeer::TQtComboBoxPeer(TComboBox& comboBox, TQtWinControlPeer& parent)
    : TQtWinControlPeer(comboBox, new TQtComboBoxWidget(parent.Widget()), &parent) {
    Box()->setFocusPolicy(Qt::StrongFocus);
    Box()->setInsertPolicy(QComboBox::NoInsert);
    ApplyStyle();
    QObject::connect(Box(), &QComboBox::activated, Context(), [this](int index) { UserPicked(index); });
}

void TQtComboBoxPeer::SetText(const std::string& text) {
    TUpdating updating(FUpdating);
    const QString value = QString::fromStdString(text);
    if (QLineEdit* edit = Box()->lineEdit()) {
        if (edit->text() != value) {
            edit->setText(value);
            ShowFromTheStart(*edit);
        }
    } else {
        Box()->setCurrentIndex(IndexOf(value));
    }
}

void TQtComboBoxPeer::SetItems(const std::vector<std::string>& items) {
    TUpdating updating(FUpdating);
    const TShownText shown = ShownText();
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        list.append(QString::fromStdString(item));
    Box()->clear();
    Box()->addItems(list); // into an empty list: Qt selects item 0 and shows its text
    Select(IndexOf(shown.Text), shown);
}

void TQtComboBoxPeer::SetItemIndex(int index) {
    TUpdating updating(FUpdating);
    Select(index, ShownText());
}

void TQtComboBoxPeer::SetStyle(TComboBoxStyle style) {
    FStyle = style;
    TUpdating updating(FUpdating);
    ApplyStyle();
    ApplyColors();
}

std::vector<QPalette::ColorRole> TQtComboBoxPeer::ColorRoles() const {
    // A box that cannot be typed into paints its field as a button face.
    if (Editable(FStyle))
        return {QPalette::Base};
    return {QPalette::Base, QPalette::Button};
}

void TQtComboBoxPeer::ApplyStyle() {
    const TShownText shown = ShownText();
    Box()->setEditable(Editable(FStyle));
    QLineEdit* edit = Box()->lineEdit();
    if (edit != nullptr) {
        Box()->setCompleter(nullptr); // Qt gives every new line edit a completer
        if (edit != FConnectedEdit) {
            FConnectedEdit = edit;
            QObject::connect(edit, &QLineEdit::textEdited, Context(),
                             [this](const QString& typed) { UserTyped(typed); });
        }
    }
    Select(IndexOf(shown.Text), shown);
}

void TQtComboBoxPeer::UserTyped(const QString& text) {
    if (FUpdating > 0)
        return;
    {
        TUpdating updating(FUpdating);
        Select(IndexOf(text), ShownText());
    }
    TComboBox& combo = ComboBox();
    FormPeer()->WidgetSet().Deliver([&combo, typed = text.toStdString()] { combo.PeerTextEdited(typed); });
}

void TQtComboBoxPeer::UserPicked(int index) {
    if (FUpdating > 0 || index < 0)
        return;
    if (QLineEdit* edit = Box()->lineEdit())
        ShowFromTheStart(*edit);
    TComboBox& combo = ComboBox();
    FormPeer()->WidgetSet().Deliver([&combo, index] { combo.PeerItemPicked(index); });
}

int TQtComboBoxPeer::IndexOf(const QString& text) const {
    for (int i = 0; i < Box()->count(); ++i)
        if (Box()->itemText(i) == text)
            return i;
    return -1;
}

TQtComboBoxPeer::TShownText TQtComboBoxPeer::ShownText() const {
    QLineEdit* edit = Box()->lineEdit();
    if (edit == nullptr)
        return {Box()->currentText(), 0};
    return {edit->text(), edit->cursorPosition()};
}

void TQtComboBoxPeer::Select(int index, const TShownText& shown) {
    if (Box()->currentIndex() != index)
        Box()->setCurrentIndex(index);
    QLineEdit* edit = Box()->lineEdit();
    if (edit != nullptr && edit->text() != shown.Text) {
        edit->setText(shown.Text);
        edit->setCursorPosition(shown.Cursor);
    }
}
