#include "platform/vcl/qt/QtComboBoxPeer.h"

#include "platform/vcl/qt/QtFormPeer.h"
#include "platform/vcl/qt/QtWidgetSet.h"

#include <QLineEdit>
#include <QStringList>

namespace {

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
    : TQtWinControlPeer(comboBox, new QComboBox(parent.Widget()), &parent) {
    Box()->setFocusPolicy(Qt::StrongFocus);
    Box()->setInsertPolicy(QComboBox::NoInsert);
    ApplyStyle();
    QObject::connect(Box(), &QComboBox::activated, Context(), [this](int index) { UserPicked(index); });
}

void TQtComboBoxPeer::SetText(const std::string& text) {
    TUpdating updating(FUpdating);
    const QString value = QString::fromStdString(text);
    if (QLineEdit* edit = Box()->lineEdit()) {
        if (edit->text() != value)
            edit->setText(value);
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
