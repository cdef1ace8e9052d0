// The Qt form peer on the small test dialog: the window, where the focus goes and how the
// form hears of it, the keys a window handles, the close box, and the modal loop.
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/qt/QtFormPeer.h"
#include "tests/support/VclTestForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Each test arranges or shows a fresh TTestDialog, sends keys, clicks or a close to its Qt
// widgets, and compares two views of the same state: what Qt reports (the focus name, window
// flags, visibility) and what the model reports (ActiveControl, Visible, the modal result). Both
// must agree, whichever side started the change. Tests without a modal loop show the form with
// ShowActive; those with one pass RunModal a function that acts while the loop runs. An exception
// from a handler may be kept as a pending error, so a test that provokes one must see it taken
// before it ends.
class QtFormTest : public ::testing::Test {
protected:
    // A handler's error that nobody took would otherwise go unnoticed, since it does not come out
    // of the click or key that caused it.
    void TearDown() override { ExpectNoPendingError(); }

    // Presses Tab once per step and notes where Qt's focus is afterwards, so the starting control
    // is not in the result. Walks continue from each other: the next call starts where the last
    // one stopped. The checks use EXPECT, because an ASSERT cannot be used in a function that
    // returns a value.
    std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers, int steps) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            PressKey(Qt::Key_Tab, modifiers);
            names.push_back(QtFocusName(*Dialog.Form));
            const TWinControl* active = Dialog.Form->ActiveControl();
            // With no active control both sides have to say "(none)", so a lost focus must be lost
            // in the model too.
            EXPECT_EQ(active != nullptr ? active->Name() : "(none)", names.back()) << "the form hears every move";
        }
        return names;
    }

    // gtest builds a new fixture for each test, so a test may delete controls or change the order
    // without touching the next one.
    TTestDialog Dialog;
};

TEST_F(QtFormTest, TheWindowHasTheModelsClientSizeTitleAndFrame) {
    Dialog.Form->SetBounds(10, 20, 300, 200);
    Dialog.Form->SetBorderStyle(bsDialog);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    QWidget* window = WidgetOf(*Dialog.Form);
    // QWidget::size leaves out the window frame, so the 300 x 200 given to SetBounds is the client
    // area here.
    EXPECT_EQ(window->size(), QSize(300, 200));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog frame cannot be resized";
    EXPECT_EQ(window->windowTitle(), "Test dialog");
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->isModal()) << "Show is not ShowModal";

    // Qt hides a window when its flags change, so the peer has to show it again after a new border
    // style.
    Dialog.Form->SetBorderStyle(bsSizeable);
    EXPECT_TRUE(window->isVisible()) << "a new frame keeps the window on screen";
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    Dialog.Form->SetClientWidth(320);
    EXPECT_EQ(window->width(), 320);
}

TEST_F(QtFormTest, APositionThatCentresPutsTheWindowInTheMiddleOfTheScreen) {
    Dialog.Form->SetBounds(0, 0, 300, 200);
    Dialog.Form->SetPosition(poScreenCenter);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = WidgetOf(*Dialog.Form)->frameGeometry();
    // QRect halves in whole pixels: a frame 300 wide at x = 362 covers 362 to 661 and has its
    // centre at 511. Rounding may therefore put the two centres one pixel apart.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

TEST_F(QtFormTest, TabFollowsTheModelsTabOrderAcrossGroupBoxesAndWraps) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Combo1") << "without ActiveControl the first in tab order";
    EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.Combo1);
    // The dialog has six tab stops, so six steps from Combo1 go round once and end on Combo1
    // again. The backward walk below then has to wrap at once, to Cancel.
    EXPECT_EQ(Walk(Qt::NoModifier, 6),
              (std::vector<std::string>{"Combo2", "Combo3", "Apply", "OK", "Cancel", "Combo1"}));
    EXPECT_EQ(Walk(Qt::ShiftModifier, 3), (std::vector<std::string>{"Cancel", "OK", "Apply"}));
}

TEST_F(QtFormTest, TabSkipsWhatCannotTakeTheFocusAndFollowsChangesOfTheOrder) {
    Dialog.Combo3->SetEnabled(false);
    Dialog.OK->SetVisible(false);
    Dialog.Combo2->SetTabStop(false);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    // Of the six stops Combo1, Apply and Cancel are left: one is disabled, one hidden and one no
    // tab stop.
    EXPECT_EQ(Walk(Qt::NoModifier, 3), (std::vector<std::string>{"Apply", "Cancel", "Combo1"}));
    Dialog.Box2->SetEnabled(false);
    EXPECT_EQ(Walk(Qt::ShiftModifier, 2), (std::vector<std::string>{"Cancel", "Combo1"}))
        << "a disabled group box takes its children out of the tab order";
    Dialog.Cancel->SetTabOrder(0);
    EXPECT_EQ(Walk(Qt::ShiftModifier, 1), (std::vector<std::string>{"Cancel"})) << "Cancel now comes first";
}

TEST_F(QtFormTest, TheFocusLeavesAControlThatIsHiddenDisabledOrDestroyed) {
    Dialog.Form->SetActiveControl(Dialog.Combo3);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Combo3") << "ActiveControl gets the focus when shown";
    Dialog.Combo3->SetVisible(false);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Apply") << "hiding the focused control moves the focus on";
    EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.Apply);
    Dialog.Box2->SetEnabled(false);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "OK") << "so does disabling its group box";
    EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.OK);
    // Unlike hiding or disabling, destroying the focused control picks no successor: both sides
    // report none until the next Tab, which starts at the first control. The pointer is cleared
    // because it would dangle.
    delete Dialog.OK;
    Dialog.OK = nullptr;
    EXPECT_EQ(Dialog.Form->ActiveControl(), nullptr);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "(none)");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Combo1") << "the form goes on working";
}

TEST_F(QtFormTest, AClickMovesTheFocusAndTheFormHearsOfIt) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    QTest::mouseClick(WidgetOf(*Dialog.Apply), Qt::LeftButton);
    EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.Apply) << "the form hears of a click";
    Dialog.Combo2->SetTabStop(false);
    // An editable combo box takes the click in the line edit inside it, so the form must trace the
    // focus from that child widget back to Combo2.
    QTest::mouseClick(WidgetOf<QComboBox>(*Dialog.Combo2)->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.Combo2) << "a control that is no tab stop can be clicked into";
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Combo3") << "Tab goes on from there";
    Dialog.Form->SetActiveControl(Dialog.Combo1);
    EXPECT_EQ(QtFocusName(*Dialog.Form), "Combo1") << "and code moves Qt's focus as well";
}

TEST_F(QtFormTest, EscapeAndEnterPressTheMarkedButtonsOrNothing) {
    std::vector<std::string> clicks;
    for (TButton* button : {Dialog.OK, Dialog.Cancel, Dialog.Apply})
        button->SetOnClick(TNotifyEvent{[&clicks, button](TObject*) { clicks.push_back(button->Name()); }, "Click"});
    // With a modal result of its own a button also sets the form's; cleared, a click does no more
    // than call the handler.
    Dialog.OK->SetModalResult(mrNone);
    Dialog.Cancel->SetModalResult(mrNone);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel", "OK"})) << "from a combo box: Cancel, then Default";
    // Apply now has the focus, so Enter has to press it and not OK, the default button.
    Dialog.Form->SetActiveControl(Dialog.Apply);
    clicks.clear();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Apply", "Apply"})) << "Enter and Space press the focused button";
    Dialog.OK->SetDefault(false);
    Dialog.Cancel->SetCancel(false);
    Dialog.Form->SetActiveControl(Dialog.Combo1);
    clicks.clear();
    PressKey(Qt::Key_Escape);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(clicks.empty()) << "without marked buttons neither key presses one";
    EXPECT_TRUE(Dialog.Form->Visible()) << "and Escape closes nothing";
}

// The same form runs three times with different answers, so a result left from one run must not
// end or answer the next.
TEST_F(QtFormTest, TheCloseBoxAndButtonsEndTheModalLoop) {
    EXPECT_EQ(RunModal(*Dialog.Form,
                       [&] {
                           EXPECT_TRUE(WidgetOf(*Dialog.Form)->isModal());
                           // Closing the native window sends the close event as the close box
                           // does, instead of setting the modal result directly.
                           WidgetOf(*Dialog.Form)->windowHandle()->close();
                           EXPECT_TRUE(Dialog.Form->Visible())
                               << "the loop ends after the event, and then hides the form";
                       }),
              mrCancel);
    EXPECT_FALSE(WidgetOf(*Dialog.Form)->isVisible());
    EXPECT_EQ(RunModal(*Dialog.Form, [&] { QTest::mouseClick(WidgetOf(*Dialog.OK), Qt::LeftButton); }), mrOk);
    EXPECT_EQ(RunModal(*Dialog.Form, [&] { PressKey(Qt::Key_Escape); }), mrCancel) << "the Cancel button";
}

TEST_F(QtFormTest, AHandlerThatTakesTheResultBackKeepsTheLoopRunning) {
    // The click first gives the form OK's result, then the handler sets it back to mrNone. A loop
    // that ended as soon as the result was set would miss that.
    Dialog.OK->SetOnClick(TNotifyEvent{[&](TObject*) { Dialog.Form->SetModalResult(mrNone); }, "OKClick"});
    EXPECT_EQ(RunModal(*Dialog.Form,
                       [&] {
                           QTest::mouseClick(WidgetOf(*Dialog.OK), Qt::LeftButton);
                           // Lets anything the click has queued run, so that a form about to close
                           // would be hidden before the checks.
                           QCoreApplication::processEvents();
                           EXPECT_TRUE(Dialog.Form->Visible()) << "the loop looks at ModalResult after the event";
                           EXPECT_TRUE(WidgetOf(*Dialog.Form)->isVisible());
                       }),
              mrCancel)
        << "the helper's close box ended it";
}

TEST_F(QtFormTest, AnErrorInAHandlerEndsTheModalLoopAndShowModalRaisesIt) {
    Dialog.Apply->SetOnClick(TNotifyEvent{[](TObject*) { throw EListError("the handler failed"); }, "ApplyClick"});
    try {
        // The exception cannot pass through Qt's event delivery. It is held until the loop has
        // ended and then raised from ShowModal, and TearDown confirms that it is not pending as
        // well.
        RunModal(*Dialog.Form, [&] { QTest::mouseClick(WidgetOf(*Dialog.Apply), Qt::LeftButton); });
        ADD_FAILURE() << "ShowModal returned";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "the handler failed");
    }
    EXPECT_FALSE(Dialog.Form->Visible()) << "the form is hidden when the error leaves ShowModal";
    EXPECT_FALSE(Dialog.Form->Modal());
}

TEST_F(QtFormTest, AnErrorWithoutAModalLoopWaitsToBeTaken) {
    Dialog.Apply->SetOnClick(TNotifyEvent{[](TObject*) { throw EListError("no loop to end"); }, "ApplyClick"});
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    QTest::mouseClick(WidgetOf(*Dialog.Apply), Qt::LeftButton);
    // Taking the error also clears it, so the second call below gets a null pointer and TearDown
    // finds nothing.
    std::exception_ptr error = QtWidgetSet().TakePendingError();
    ASSERT_TRUE(error) << "Qt would have ended the process on an exception in its event loop";
    EXPECT_THROW(std::rethrow_exception(error), EListError);
    EXPECT_FALSE(QtWidgetSet().TakePendingError()) << "taken once";
}

} // namespace
