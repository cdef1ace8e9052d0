#pragma once
// A combo box as a QComboBox, editable in the styles that let a person type (csDropDown,
// csSimple). It reports typing (the line edit's textEdited) and picking from the list
// (activated), and nothing that code does. An editable QComboBox does more on its own than the
// model allows, and this peer stops each of it:
// - it selects item 0 when items arrive in an empty list: the text and index are put back;
// - it inserts the typed text into its list on Enter: no insert policy;
// - it completes the text inline from its list: no completer;
// - at focus-out (and Enter) it picks the first item equal to the text when its index points
//   elsewhere, and fires activated: the index is kept in step with the text, the first item
//   equal to it or -1, as the model keeps ItemIndex, so that it never points elsewhere;
// - it scrolls a text set by code, picked, or reached and left with Tab to its end: it is shown
//   from its first character;
// - it turns with the mouse wheel without the focus: only the focused box turns;
// - its drop-down list is as wide as the box and elides longer entries: the list is as wide as
//   its widest entry, within the screen, and elides nothing.
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ComboBoxPeer.h"
#include "platform/vcl/qt/QtWinControlPeer.h"

#include <QComboBox>
#include <QPointer>

class QLineEdit;

class TQtComboBoxPeer : public TQtWinControlPeer, public TComboBoxPeer {
public:
    TQtComboBoxPeer(TComboBox& comboBox, TQtWinControlPeer& parent);

    TComboBox& ComboBox() const { return static_cast<TComboBox&>(Control()); }
    QComboBox* Box() const { return static_cast<QComboBox*>(Widget()); }
    TComboBoxStyle Style() const { return FStyle; }
    int ItemHeight() const { return FItemHeight; }

    void SetText(const std::string& text) override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemIndex(int index) override;
    void SetStyle(TComboBoxStyle style) override;
    void SetDropDownCount(int count) override { Box()->setMaxVisibleItems(count > 0 ? count : 1); }
    void SetItemHeight(int height) override { FItemHeight = height; }

protected:
    std::vector<QPalette::ColorRole> ColorRoles() const override;
    std::vector<QPalette::ColorRole> FontColorRoles() const override { return {QPalette::Text, QPalette::ButtonText}; }

private:
    void ApplyStyle();
    void UserTyped(const QString& text);
    void UserPicked(int index);
    // The first item equal to text, or -1: the model's rule for ItemIndex.
    int IndexOf(const QString& text) const;
    // What the box shows, taken before Qt changes it.
    struct TShownText {
        QString Text;
        int Cursor;
    };
    TShownText ShownText() const;
    // Sets Qt's index and puts back the text the box showed, which Qt replaces.
    void Select(int index, const TShownText& shown);

    TComboBoxStyle FStyle = csDropDown;
    int FItemHeight = 16;
    int FUpdating = 0; // code is changing the box: its signals report nothing
    QPointer<QLineEdit> FConnectedEdit;
};
