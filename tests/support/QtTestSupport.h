#pragma once
// What the GUI tests share. The Qt widget set is installed once per test program, before the
// first test, under the offscreen platform that CTest sets (every test runs in a process of its
// own there). Helpers find the widgets of controls, show a form and wait until its window is
// active (Qt gives keys only to the active window), run a form modally with steps inside the
// loop, and answer message boxes as a person would. For the tests that reach the mapping dialog
// through the host, as a person does, they find its window and its buttons by what it shows.
#include "platform/vcl/Form.h"
#include "platform/vcl/qt/QtControlPeer.h"
#include "platform/vcl/qt/QtWidgetSet.h"

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The widget that shows control; raises EInvalidOperation when it has no Qt peer.
QWidget* WidgetOf(const TControl& control);
template <class W> W* WidgetOf(const TControl& control) {
    auto* widget = dynamic_cast<W*>(WidgetOf(control));
    if (widget == nullptr)
        throw EInvalidOperation(control.Name() + " is not shown by the widget class asked for");
    return widget;
}

// Shows form and waits until its window is active; false when it never becomes so.
bool ShowActive(TCustomForm& form);
// Runs form modally; whileOpen runs inside its loop once the window is active. A form that is
// still open afterwards is closed with its close box, and a failure is recorded when even
// that does not end it, so that no test can wait for ever.
int RunModal(TCustomForm& form, const std::function<void()>& whileOpen);
// A key pressed on the widget that has the focus, as a person presses it.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The name of the control whose widget has Qt's focus, "(none)" without one.
std::string QtFocusName(const TCustomForm& form);
// Fails the test with the error that the model raised in a Qt event handler, if any.
void ExpectNoPendingError();

// The mapping dialog's window while it shows, else null.
QWidget* MappingDialog();
// The push button of dialog that shows caption (its accelerator's & left out), else null.
QPushButton* Button(QWidget* dialog, const QString& caption);
// What the example's edit script does, done by a person once the dialog shows: Validate (its
// message box is the caller's to answer), the item path typed into its box, OK. reached says
// that the person got as far as OK.
void FixTheExampleMappingByHand(bool& reached);

// Watches for message boxes while it lives. Each one shown is recorded, then answered by
// clicking the button of the next caption given, once the box's own loop runs. A box beyond
// the answers given is answered with its escape button, and counts as unexpected.
class TMessageBoxAnswerer : public QObject {
public:
    explicit TMessageBoxAnswerer(std::vector<QString> answers);
    ~TMessageBoxAnswerer() override;

    struct TSeen {
        QMessageBox::Icon Icon;
        QString Title;
        QString Text;
        QStringList Buttons; // captions, in the order the box shows them
        bool ApplicationModal;
        QFont TextFont; // the font its text is drawn in
    };
    const std::vector<TSeen>& Seen() const { return FSeen; }
    int Unexpected() const { return FUnexpected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QString> FAnswers;
    std::vector<TSeen> FSeen;
    int FUnexpected = 0;
};
