// The Qt combo box peer: typing and picking fire OnChange once per action; code, focus-out
// and Enter fire nothing; and each of QComboBox's own habits that would change the text or the
// list behind the model's back is stopped.
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/qt/QtComboBoxPeer.h"
#include "tests/support/VclTestForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace {

// Pairs TComboBox models with the QComboBox widgets that show them, on a small form with three
// boxes and two buttons. The fixture logs each OnChange in a shared list and counts button clicks,
// so a test shows the form, acts by code, keyboard, mouse or wheel, and then compares the log with
// the exact sequence it expects. Tests that care about a later step clear the log after their
// typing. A derived fixture narrows the first box and gives it long entries, for checks on
// scrolling and list width. Further tests read palettes and grabbed pixels.
class QtComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (TComboBox* combo : {Dialog.Combo1, Dialog.Combo2, Dialog.Combo3})
            combo->SetOnChange(TNotifyEvent{
                // The handler captures the pointer by value, because the loop variable is gone
                // when an event arrives. It reads Text() at that moment, so an entry also proves
                // that the model was up to date before OnChange fired.
                [this, combo](TObject*) { Changes.push_back(combo->Name() + ":" + combo->Text()); }, "ComboChange"});
        Dialog.OK->SetOnClick(TNotifyEvent{[this](TObject*) { ++Clicks; }, "OKClick"});
        Dialog.Cancel->SetOnClick(TNotifyEvent{[this](TObject*) { ++Clicks; }, "CancelClick"});
    }
    void TearDown() override { ExpectNoPendingError(); }

    QComboBox* Box(const TComboBox& combo) const { return WidgetOf<QComboBox>(combo); }
    // Reads the field itself; this needs an editable box, as lineEdit() is null for any other.
    QString Shown(const TComboBox& combo) const { return Box(combo)->lineEdit()->text(); }
    void Focus(TComboBox& combo) {
        QTest::mouseClick(Box(combo)->lineEdit(), Qt::LeftButton);
        // The line edit takes the click, but the box is its focus proxy, so QApplication reports
        // the box as the focus widget.
        ASSERT_EQ(QApplication::focusWidget(), Box(combo)) << "a click puts the focus into the box";
    }

    TTestDialog Dialog;
    // One entry per OnChange, in order of arrival, written as name and text, such as "Combo1:al".
    std::vector<std::string> Changes;
    int Clicks = 0;
};

TEST_F(QtComboBoxTest, CodeSettingTextListIndexOrColourFiresNothing) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    TComboBox& combo = *Dialog.Combo1;
    combo.SetText("beta");
    EXPECT_EQ(Shown(combo), "beta");
    EXPECT_EQ(Box(combo)->currentIndex(), 1) << "the index follows a text set by code";
    // The list starts with alpha, beta and gamma; the fourth entry gets index 3, which the next
    // step selects.
    combo.Items()->Add("delta");
    EXPECT_EQ(Box(combo)->count(), 4);
    combo.SetItemIndex(3);
    EXPECT_EQ(Shown(combo), "delta");
    combo.SetColor(clRed);
    EXPECT_EQ(Box(combo)->palette().color(QPalette::Base), QColor(255, 0, 0));
    // "delta" is the selected entry when the list is emptied, so its text could easily vanish
    // along with it.
    combo.Items()->Clear();
    EXPECT_EQ(Box(combo)->count(), 0);
    EXPECT_EQ(Shown(combo), "delta") << "the text outlives the list, as the model's does";
    EXPECT_TRUE(Changes.empty()) << "first change: " << (Changes.empty() ? "" : Changes.front());
}

TEST_F(QtComboBoxTest, ItemsArrivingInAnEmptyListSelectNothing) {
    struct Case {
        const char* Name;
        const char* Text;
        int Index;
    };
    const Case cases[] = {
        {"no text", "", -1},
        {"a text not in the list", "omega", -1},
        {"the text of the second item", "beta", 1},
    };
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    TComboBox& combo = *Dialog.Combo2;
    for (const Case& c : cases) {
        // The list is emptied before the text is set, so the items below arrive in an empty list
        // that already has a text to keep. In the third case the index is still -1 after "alpha"
        // and becomes 1 when "beta" arrives.
        combo.Items()->Clear();
        combo.SetText(c.Text);
        for (const char* item : {"alpha", "beta", "gamma"})
            combo.Items()->Add(item);
        EXPECT_EQ(Shown(combo).toStdString(), c.Text) << c.Name << ": Qt selects item 0 of a list that was empty";
        EXPECT_EQ(Box(combo)->currentIndex(), c.Index) << c.Name;
        EXPECT_EQ(combo.Text(), c.Text) << c.Name;
        EXPECT_EQ(combo.ItemIndex(), c.Index) << c.Name;
    }
    EXPECT_TRUE(Changes.empty());
}

TEST_F(QtComboBoxTest, TypingFiresOncePerKeyAndIsNotCompleted) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    Focus(*Dialog.Combo1);
    // An editable QComboBox completes inline by default, which would turn the first "a" into
    // "alpha". Two keys must give two events, each with just the typed letters.
    QTest::keyClicks(Box(*Dialog.Combo1), "al");
    EXPECT_EQ(Changes, (std::vector<std::string>{"Combo1:a", "Combo1:al"}));
    EXPECT_EQ(Shown(*Dialog.Combo1), "al") << "no inline completion to \"alpha\"";
    EXPECT_EQ(Dialog.Combo1->Text(), "al");
    // "al" is the beginning of an entry but equals none, so no item is selected.
    EXPECT_EQ(Dialog.Combo1->ItemIndex(), -1);
}

TEST_F(QtComboBoxTest, EnterInABoxAddsNothingToItsList) {
    Dialog.OK->SetDefault(false); // a button marked Default is what Enter presses
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    Focus(*Dialog.Combo1);
    QTest::keyClicks(Box(*Dialog.Combo1), "delta");
    // Drops the five entries left by typing "delta", so what remains at the end comes from the
    // Enter keys.
    Changes.clear();
    PressKey(Qt::Key_Return);
    // Return and the keypad's Enter are different key codes in Qt, so both are pressed.
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Box(*Dialog.Combo1)->count(), 3) << "Qt inserts the typed text on Enter unless told not to";
    EXPECT_EQ(Dialog.Combo1->Items()->Count(), 3);
    EXPECT_EQ(Shown(*Dialog.Combo1), "delta");
    EXPECT_EQ(Clicks, 0) << "no button is pressed";
    EXPECT_TRUE(Changes.empty());
    EXPECT_TRUE(Dialog.Form->Visible());
}

// At focus-out (and on Enter) QComboBox picks the first item equal to its text, in any case
// while it has a completer, when its index points elsewhere, and fires activated.
TEST_F(QtComboBoxTest, LeavingOrEnteringATypedTextFiresNothing) {
    struct Case {
        const char* Name;
        const char* Typed;
        int Index;
    };
    // An index goes with an exact match alone: "beta" gives 1, while "BETA" gives -1 although it
    // differs just in case.
    const Case cases[] = {
        {"an item's text", "beta", 1},
        {"an item's text in another case", "BETA", -1},
        {"no item's text", "delta", -1},
    };
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    for (const Case& c : cases) {
        // Each round starts from an empty box, so the keys make up the whole text; setting it by
        // code adds nothing to the log.
        Dialog.Combo1->SetText("");
        Focus(*Dialog.Combo1);
        QTest::keyClicks(Box(*Dialog.Combo1), c.Typed);
        EXPECT_EQ(Box(*Dialog.Combo1)->currentIndex(), c.Index) << c.Name << ": the index follows the typed text";
        EXPECT_EQ(Dialog.Combo1->ItemIndex(), c.Index) << c.Name;
        Changes.clear();
        // Enter and the loss of focus are two separate occasions for QComboBox to look up its
        // text, so each round goes through both.
        PressKey(Qt::Key_Return);
        PressKey(Qt::Key_Tab);
        // Shows that the focus really left; otherwise the checks below would say nothing about
        // focus-out.
        EXPECT_EQ(Dialog.Form->ActiveControl(), Dialog.Combo2) << c.Name;
        EXPECT_TRUE(Changes.empty()) << c.Name << ": " << (Changes.empty() ? "" : Changes.front());
        EXPECT_EQ(Shown(*Dialog.Combo1).toStdString(), c.Typed) << c.Name;
        EXPECT_EQ(Dialog.Combo1->Text(), c.Typed) << c.Name;
    }
}

TEST_F(QtComboBoxTest, PickingFromTheListFiresOnce) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    QComboBox* box = Box(*Dialog.Combo3);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2)); // the arrow
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window())) << "a click on the arrow opens the list";
    // Row 2 is the third entry, which is why ItemIndex is expected to be 2 after the click.
    const QRect gamma = list->visualRect(list->model()->index(2, 0));
    // A release right after the list opened counts only once the mouse has moved to an entry.
    QTest::mouseMove(list->viewport(), gamma.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gamma.center());
    EXPECT_EQ(Changes, (std::vector<std::string>{"Combo3:gamma"}));
    EXPECT_EQ(Dialog.Combo3->ItemIndex(), 2);
    EXPECT_EQ(Shown(*Dialog.Combo3), "gamma");
    EXPECT_FALSE(list->window()->isVisible()) << "the list closes after the pick";

    // The focus is still in the box after the pick, so Up steps from index 2 to 1 and logs a
    // second change.
    PressKey(Qt::Key_Up);
    EXPECT_EQ(Changes.back(), "Combo3:beta") << "the arrow keys pick too";
    EXPECT_EQ(Dialog.Combo3->ItemIndex(), 1);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Changes.size(), 2u) << "and leaving fires nothing more";
}

TEST_F(QtComboBoxTest, ClosingTheWindowFiresNothing) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    Focus(*Dialog.Combo1);
    QTest::keyClicks(Box(*Dialog.Combo1), "beta");
    Changes.clear();
    // Closing takes the focus from a box whose typed text equals an entry, the situation in which
    // a late lookup could fire a change.
    WidgetOf(*Dialog.Form)->close();
    EXPECT_FALSE(Dialog.Form->Visible()) << "the close box hides a form that is not modal";
    EXPECT_TRUE(Changes.empty());
}

} // namespace

namespace {

// Second of three entries, so one press of Up from "Short" reaches it, and the longest of them, so
// it also decides the list's width.
const char* const LongName = "ArchiveDataSourceNumber3ForOlderCalendarEntries";

// A narrow box with long entries, as the mapping dialog's 94-pixel boxes hold long field names.
class QtNarrowComboBoxTest : public QtComboBoxTest {
protected:
    void SetUp() override {
        // The base setup runs first, so the handlers are attached here too and refilling the list
        // goes through the same logging.
        QtComboBoxTest::SetUp();
        Dialog.Form->SetBounds(0, 0, 400, 300);
        Dialog.Box1->SetBounds(8, 8, 380, 120);
        Dialog.Combo1->SetBounds(8, 20, 94, 21);
        Dialog.Combo1->Items()->Clear();
        for (const char* item : {"ArchiveDataSourceNumber1", LongName, "Short"})
            Dialog.Combo1->Items()->Add(item);
    }
    QLineEdit* Edit() const { return Box(*Dialog.Combo1)->lineEdit(); }
};

TEST_F(QtNarrowComboBoxTest, ATextSetByCodeOrPickedShowsFromItsFirstCharacter) {
    // This text is not in the list, so the first check covers a text without an index; LongName
    // below covers a listed one.
    Dialog.Combo1->SetText("CategorySourceOfTheArchive");
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    EXPECT_EQ(Edit()->cursorPosition(), 0) << "a text set before the window showed starts at its first character";
    Dialog.Combo1->SetText(LongName);
    EXPECT_EQ(Edit()->cursorPosition(), 0) << "so does one set by code while it shows";

    Focus(*Dialog.Combo1);
    // Setting "Short" by code moves the index to 2 without logging a change; Up then picks entry
    // 1, the long name.
    Dialog.Combo1->SetText("Short");
    PressKey(Qt::Key_Up);
    ASSERT_EQ(Dialog.Combo1->Text(), LongName) << "the arrow key picks the entry above";
    EXPECT_EQ(Edit()->cursorPosition(), 0) << "a picked text starts at its first character, focused";
    // A cursor position of 0 does not prove that the field is scrolled back. The cursor's
    // rectangle does: within 8 pixels of the left edge, the first character is in view.
    EXPECT_LT(Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8)
        << "and the box shows its first character";
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Edit()->cursorPosition(), 0) << "and after the focus left";
}

// Qt's line edit selects its text when Tab brings the focus and puts the cursor at the end,
// which scrolls a long text to its tail, and leaves it there after the focus went.
TEST_F(QtNarrowComboBoxTest, ATextReachedOrLeftWithTabShowsFromItsFirstCharacter) {
    struct Case {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
    };
    const Case cases[] = {{"Tab", Qt::NoModifier}, {"Shift+Tab", Qt::ShiftModifier}};
    Dialog.Combo1->SetText(LongName);
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    for (const Case& c : cases) {
        // From the control on the far side, so that one press reaches the box.
        Dialog.Form->SetActiveControl(c.Modifiers == Qt::NoModifier ? static_cast<TWinControl*>(Dialog.Cancel)
                                                                    : Dialog.Combo2);
        PressKey(Qt::Key_Tab, c.Modifiers);
        ASSERT_EQ(Dialog.Form->ActiveControl(), Dialog.Combo1) << c.Name << " reaches the box";
        // All text selected with the cursor at 0 means that the selection runs backwards, from the
        // last character to the first, since the cursor stands at the selection's moving end.
        EXPECT_EQ(Edit()->selectedText(), LongName) << c.Name << ": the text is selected, ready to be typed over";
        EXPECT_EQ(Edit()->cursorPosition(), 0) << c.Name << " shows the text from its first character";
        EXPECT_LT(Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8) << c.Name;
        // Leaves in the direction it came from, so each case tests arriving and departing with the
        // same key.
        PressKey(Qt::Key_Tab, c.Modifiers);
        ASSERT_NE(Dialog.Form->ActiveControl(), Dialog.Combo1) << c.Name << " leaves the box";
        EXPECT_EQ(Edit()->cursorPosition(), 0) << "and so after " << c.Name << " took the focus away";
        EXPECT_LT(Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8) << c.Name;
    }
    EXPECT_EQ(Dialog.Combo1->Text(), LongName);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(QtNarrowComboBoxTest, TheListIsAsWideAsItsWidestEntryWithinTheScreen) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    QComboBox* box = Box(*Dialog.Combo1);
    QAbstractItemView* list = box->view();
    EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const int widest = list->fontMetrics().horizontalAdvance(LongName);
    // The viewport is measured and not the window, because the window's width also includes the
    // frame and any scroll bar, which hide part of an entry.
    EXPECT_GE(list->viewport()->width(), widest) << "the longest name is shown whole";
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(list->window()->geometry())) << "within the screen";
    // Closed before the very wide entry is added, so that the next showPopup has to work out the
    // width anew.
    box->hidePopup();

    // An entry wider than the screen: the list takes the screen's width and no more.
    Dialog.Combo1->Items()->Add(std::string(400, 'W'));
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // Equality checks both sides: the list is cut to the screen and yet uses its whole width.
    EXPECT_EQ(list->window()->width(), screen.width());
    EXPECT_TRUE(screen.contains(list->window()->geometry()));
    box->hidePopup();
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white: each channel is made
// linear and then weighted. Pure red gives 0.2126.
double Luminance(const QColor& color) {
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

TEST_F(QtComboBoxTest, ADisabledBoxPaintedRedShowsRedAndReadable) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    TComboBox& combo = *Dialog.Combo1;
    combo.SetText("alpha");
    combo.SetEnabled(false);
    // Coloured while already disabled, so the red has to reach the palette group that a disabled
    // widget is painted with.
    combo.SetColor(clRed);
    QComboBox* box = Box(combo);
    const QImage picture = box->grab().toImage();
    EXPECT_EQ(picture.pixelColor(box->width() - 26, box->height() / 2), QColor(Qt::red)) << "what a person sees";
    const QPalette& palette = box->lineEdit()->palette();
    // The Disabled group is named explicitly, as the colours of the active group could be right
    // while the box paints something else.
    const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
    const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
    EXPECT_EQ(ground, QColor(Qt::red));
    const double la = Luminance(text), lb = Luminance(ground);
    // The contrast ratio, lighter over darker. Black on pure red gives 0.2626 / 0.05, about 5.3,
    // and passes; white on red gives 1.05 / 0.2626, about 4.0, and fails.
    EXPECT_GE((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05), 4.5) << "the text reads on the red";

    combo.SetColor(clWindow);
    // Returning to clWindow must take the override back: the expected colour is the application's
    // own for this kind of widget, not a fixed value.
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette(box).color(QPalette::Disabled, QPalette::Base))
        << "a box of the usual colour keeps the toolkit's disabled look";
}

// The darkest pixel where the style draws a box's arrow, as a person sees it.
QColor ArrowColour(QComboBox& box) {
    // The style computes the arrow's place from this option. initFrom fills in the general part,
    // such as the rectangle and the state; editable belongs to combo boxes and has to be set by
    // hand.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
    const QImage picture = box.grab().toImage();
    // Starts at white and is replaced by strictly darker pixels, so an area with nothing drawn in
    // it returns white.
    QColor darkest(Qt::white);
    for (int y = arrow.top(); y <= arrow.bottom(); ++y)
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            if (picture.pixelColor(x, y).lightness() < darkest.lightness())
                darkest = picture.pixelColor(x, y);
    return darkest;
}

TEST_F(QtComboBoxTest, ADisabledBoxPaintedRedDrawsItsArrowAsDisabled) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    TComboBox& plain = *Dialog.Combo2;
    plain.SetEnabled(false);
    TComboBox& red = *Dialog.Combo1;
    red.SetColor(clRed);
    // Measured before the box is disabled, so the two readings come from one box in one colour and
    // differ in its state alone.
    const QColor enabled = ArrowColour(*Box(red));
    red.SetEnabled(false);
    const QColor disabled = ArrowColour(*Box(red));
    EXPECT_EQ(disabled, ArrowColour(*Box(plain))) << "the arrow of a disabled box of the usual colour";
    // Equality with the plain box would also hold if neither arrow had changed; a gap of more than
    // 40 on the 0 to 255 lightness scale shows that it did.
    EXPECT_GT(disabled.lightness(), enabled.lightness() + 40) << "lighter than an enabled box's arrow";
}

TEST_F(QtComboBoxTest, TheWheelTurnsOnlyTheBoxThatHasTheFocus) {
    ASSERT_TRUE(ShowActive(*Dialog.Form));
    // Both boxes stand on the middle entry, so a turn in either direction would have somewhere to
    // go and would be noticed.
    Dialog.Combo1->SetItemIndex(1);
    Dialog.Combo2->SetItemIndex(1);
    Focus(*Dialog.Combo1);
    const auto turn = [](QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        // An angle delta of -120 is one notch of a common wheel, turned towards the user, which
        // moves one entry down.
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent straight to the given widget, so the result does not depend on where the real mouse
        // pointer is.
        QApplication::sendEvent(widget, &wheel);
    };
    // The box without the focus is turned first, while the log is still empty; the single entry at
    // the end then belongs to the focused box, going from index 1 to 2.
    turn(Box(*Dialog.Combo2));
    EXPECT_EQ(Dialog.Combo2->ItemIndex(), 1) << "the wheel over a box without the focus changes nothing";
    EXPECT_TRUE(Changes.empty());
    turn(Box(*Dialog.Combo1));
    EXPECT_EQ(Dialog.Combo1->ItemIndex(), 2) << "over the focused box it picks the next entry";
    EXPECT_EQ(Changes, (std::vector<std::string>{"Combo1:gamma"}));
}

} // namespace
