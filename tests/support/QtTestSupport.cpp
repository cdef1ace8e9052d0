/*
 * Drives Qt windows as a person would and turns what goes wrong into googletest failures. The
 * environment installs the widget set before the tests, and WidgetOf then leads from a control of
 * the model to its Qt widget. ShowActive and RunModal both go through WaitUntilActive, since keys
 * follow the active window. Steps that must run while a modal loop blocks the caller are posted as
 * zero timers, in RunModal and in the message box answerer.
 */
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/qt/QtFormPeer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// The widget set lives from before the first test to after the last one, and goes before
// main returns, while Qt's own globals are still there.
class TQtEnvironment : public ::testing::Environment {
public:
    // Qt needs argc and argv to stay valid as long as its application object, so they are members
    // and not locals of SetUp; googletest owns the environment and keeps it past TearDown.
    void SetUp() override { SetWidgetSet(CreateQtWidgetSet(Argc, Argv)); }
    void TearDown() override { SetWidgetSet(nullptr); }

private:
    int Argc = 1;
    char Name[16] = "brelt_gui_tests";
    char* Argv[2] = {Name, nullptr};
};

[[maybe_unused]] ::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

// Qt makes a window active through queued window-system events; a widget's own idea of the
// active window is the one keys go to.
bool WaitUntilActive(QWidget* window) {
    QCoreApplication::processEvents();
    // The offscreen platform keeps a hidden window as its focus window and so never reports it
    // active again when it is shown again, as a desktop's window manager would.
    if (QGuiApplication::focusWindow() == window->windowHandle() && QApplication::activeWindow() != window) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace

QWidget* WidgetOf(const TControl& control) {
    auto* peer = dynamic_cast<TQtControlPeer*>(control.Peer());
    if (peer == nullptr || peer->Widget() == nullptr)
        throw EInvalidOperation(control.Name() + " has no Qt peer");
    return peer->Widget();
}

bool ShowActive(TCustomForm& form) {
    form.Show();
    return WaitUntilActive(WidgetOf(form));
}

int RunModal(TCustomForm& form, const std::function<void()>& whileOpen) {
    QTimer::singleShot(0, [&form, &whileOpen] {
        // An expectation, not an assertion: ASSERT would leave the lambda early, with the modal
        // loop still running and nothing to end it.
        EXPECT_TRUE(WaitUntilActive(WidgetOf(form))) << "the modal window never became active";
        whileOpen();
        if (form.ModalResult() != mrNone)
            return;
        WidgetOf(form)->windowHandle()->close();
        if (form.ModalResult() == mrNone) {
            ADD_FAILURE() << "the close box did not end the modal loop of " << form.Name();
            form.SetModalResult(mrAbort);
        }
    });
    return form.ShowModal();
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window to press a key in";
    QTest::keyClick(target, key, modifiers);
}

std::string QtFocusName(const TCustomForm& form) {
    QWidget* focused = QApplication::focusWidget();
    // The focus may sit on an inner widget, such as the line edit of a combo box, so the search
    // climbs through its parents and the nearest one that belongs to a control wins. Controls
    // without a peer are passed over first, as WidgetOf raises for them.
    for (QWidget* w = focused; w != nullptr; w = w->parentWidget())
        for (int i = 0; i < form.ComponentCount(); ++i)
            if (auto* control = dynamic_cast<TControl*>(form.Components(i)))
                if (control->Peer() != nullptr && WidgetOf(*control) == w)
                    return control->Name();
    return focused == nullptr ? "(none)" : "(a widget of no control)";
}

void ExpectNoPendingError() {
    if (std::exception_ptr error = QtWidgetSet().TakePendingError()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "a handler raised: " << e.what();
        }
    }
}

QWidget* MappingDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Database Storage Mapping")
            return w;
    return nullptr;
}

QPushButton* Button(QWidget* dialog, const QString& caption) {
    // text() returns a copy, so dropping the & leaves the button's own caption alone; "&Validate"
    // matches "Validate".
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove('&') == caption)
            return b;
    return nullptr;
}

void FixTheExampleMappingByHand(bool& reached) {
    ASSERT_TRUE(QTest::qWaitFor([] { return MappingDialog() != nullptr; })) << "the dialog opens";
    QWidget* dialog = MappingDialog();
    QTest::mouseClick(Button(dialog, "Validate"), Qt::LeftButton);
    auto* path = dialog->findChild<QComboBox*>("IPathField");
    ASSERT_NE(path, nullptr);
    QTest::mouseClick(path->lineEdit(), Qt::LeftButton);
    // Selects the old text, so that the typed Path replaces it instead of being added to it.
    QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(path, "Path");
    // Never cleared here: the caller passes false, and a failed ASSERT above leaves it so.
    reached = true;
    QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
}

TMessageBoxAnswerer::TMessageBoxAnswerer(std::vector<QString> answers) : FAnswers(std::move(answers)) {
    qApp->installEventFilter(this);
}

TMessageBoxAnswerer::~TMessageBoxAnswerer() { qApp->removeEventFilter(this); }

bool TMessageBoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box == nullptr || event->type() != QEvent::Show)
        return false;
    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    TSeen seen{box->icon(),
               box->windowTitle(),
               box->text(),
               {},
               box->windowModality() == Qt::ApplicationModal,
               text != nullptr ? text->font() : box->font()};
    // The button box lays the buttons out; its layout order is what a person sees.
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
        buttons.push_back(button);
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons)
        seen.Buttons.append(button->text());
    FSeen.push_back(seen);

    QAbstractButton* target = nullptr;
    // The box was recorded just above, so the size is its number counted from 1. With two answers,
    // the second box takes FAnswers[1], and a third has 3 > 2 and is unexpected.
    if (FSeen.size() <= FAnswers.size()) {
        const QString& caption = FAnswers[FSeen.size() - 1];
        for (QAbstractButton* button : buttons)
            if (button->text() == caption)
                target = button;
        if (target == nullptr)
            ADD_FAILURE() << "the message box has no button " << caption.toStdString();
    } else {
        ++FUnexpected;
    }
    // A box left open would hold its loop for ever, so a wrong caption or a missing answer still
    // gets a click: the escape button, or the leftmost button where there is none.
    if (target == nullptr)
        target = box->escapeButton() != nullptr ? box->escapeButton() : buttons.front();
    // Put off until an event loop runs, as the box is still being shown here. With target as the
    // timer's context, the click is dropped if the button is destroyed first.
    QTimer::singleShot(0, target, [target] { target->click(); });
    return false;
}
