// Focus and keys on the memory backend: the tab order across group boxes, Escape and Enter.
#include "tests/support/VclTestForm.h"

#include <string>
#include <vector>

namespace {

// Presses keys on a shown TTestDialog and compares the names of the controls the focus lands on.
// FocusedName turns the focus into text, with "(none)" when there is none, so a lost focus shows
// up as a failed comparison and not as a crash. Walk builds on it, pressing one key repeatedly and
// noting the name after each press. The form has to be shown before a driver can act on it;
// properties are changed both before and after that, to see that the walk follows.
std::string FocusedName(TMemoryDriver& driver) {
    TWinControl* focused = driver.Focused();
    return focused != nullptr ? focused->Name() : "(none)";
}

// The starting control is not recorded: the first name is where the first press leads.
std::vector<std::string> Walk(TMemoryDriver& driver, TMemoryKey key, int steps) {
    std::vector<std::string> names;
    for (int i = 0; i < steps; ++i) {
        driver.Press(key);
        names.push_back(FocusedName(driver));
    }
    return names;
}

TEST_F(VclTest, TabVisitsGroupBoxChildrenInTabOrderAndWraps) {
    TTestDialog dialog;
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    EXPECT_EQ(FocusedName(driver), "Combo1") << "without ActiveControl the first in tab order gets the focus";
    EXPECT_EQ(dialog.Form->ActiveControl(), dialog.Combo1) << "the form hears where the focus went";
    // The dialog has six stops, so six presses from Combo1 come round to Combo1 again, and
    // ShiftTab then wraps backwards to Cancel.
    EXPECT_EQ(Walk(driver, TMemoryKey::Tab, 6),
              (std::vector<std::string>{"Combo2", "Combo3", "Apply", "OK", "Cancel", "Combo1"}));
    EXPECT_EQ(Walk(driver, TMemoryKey::ShiftTab, 3), (std::vector<std::string>{"Cancel", "OK", "Apply"}));
    EXPECT_TRUE(dialog.Apply->Focused());
}

TEST_F(VclTest, TabSkipsDisabledInvisibleAndNonTabStopControls) {
    TTestDialog dialog;
    // Each of the three is skipped for a different reason, which leaves Combo1, Apply and Cancel.
    dialog.Combo3->SetEnabled(false);
    dialog.OK->SetVisible(false);
    dialog.Combo2->SetTabStop(false);
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    EXPECT_EQ(Walk(driver, TMemoryKey::Tab, 3), (std::vector<std::string>{"Apply", "Cancel", "Combo1"}));
    // The focus is back on Combo1. Apply is still enabled itself but sits in Box2, so only Cancel
    // and Combo1 remain.
    dialog.Box2->SetEnabled(false);
    EXPECT_EQ(Walk(driver, TMemoryKey::ShiftTab, 2), (std::vector<std::string>{"Cancel", "Combo1"}))
        << "a disabled group box takes its children out of the tab order";
}

TEST_F(VclTest, ChangingTabOrderWhileShownChangesTheWalk) {
    TTestDialog dialog;
    dialog.Form->Show();
    // OK moves from 2 to 0, which pushes Box1 to 1 and Box2 to 2, while Cancel keeps 3. The focus
    // stays on Combo1, so the walk meets OK only after wrapping past Cancel.
    dialog.OK->SetTabOrder(0);
    EXPECT_EQ(dialog.Box1->TabOrder(), 1) << "siblings are renumbered";
    EXPECT_EQ(dialog.Cancel->TabOrder(), 3);
    TMemoryDriver driver = dialog.Driver();
    EXPECT_EQ(Walk(driver, TMemoryKey::Tab, 6),
              (std::vector<std::string>{"Combo2", "Combo3", "Apply", "Cancel", "OK", "Combo1"}));
}

TEST_F(VclTest, ActiveControlGetsTheFocusWhenShown) {
    TTestDialog dialog;
    dialog.Form->SetActiveControl(dialog.Combo3);
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    EXPECT_EQ(FocusedName(driver), "Combo3");
    dialog.Combo3->SetVisible(false);
    EXPECT_EQ(FocusedName(driver), "Apply") << "hiding the focused control moves the focus on";
    EXPECT_EQ(dialog.Form->ActiveControl(), dialog.Apply);
    // A hidden control cannot be made active, so the call raises rather than leaving the form with
    // an unreachable focus.
    EXPECT_THROW(dialog.Form->SetActiveControl(dialog.Combo3), EInvalidOperation);
}

TEST_F(VclTest, EscapeClicksTheCancelButton) {
    TTestDialog dialog;
    int cancelled = 0;
    dialog.Cancel->SetOnClick(TNotifyEvent{[&](TObject*) { ++cancelled; }, "CancelClick"});
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    driver.Press(TMemoryKey::Escape);
    EXPECT_EQ(cancelled, 1);
    // Taking away the flag is enough to cut Escape off, though the button and its handler are
    // still there.
    dialog.Cancel->SetCancel(false);
    driver.Press("Esc");
    EXPECT_EQ(cancelled, 1) << "without a Cancel button Escape does nothing";
}

TEST_F(VclTest, EnterClicksTheFocusedButtonElseTheDefaultOne) {
    TTestDialog dialog;
    int applied = 0, confirmed = 0;
    dialog.Apply->SetOnClick(TNotifyEvent{[&](TObject*) { ++applied; }, "ApplyClick"});
    dialog.OK->SetOnClick(TNotifyEvent{[&](TObject*) { ++confirmed; }, "OKClick"});
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    driver.Press(TMemoryKey::Enter);
    EXPECT_EQ(confirmed, 1) << "the focus is on a combo box: Enter presses the Default button";
    EXPECT_EQ(dialog.Combo1->Text(), "") << "Enter leaves the combo box alone";
    // Moves the focus onto a button other than the Default one, to show that the focused button
    // wins and OK is not clicked as well.
    driver.Focus("Apply");
    driver.Press(TMemoryKey::Enter);
    EXPECT_EQ(applied, 1) << "a focused button takes Enter";
    EXPECT_EQ(confirmed, 1);
    dialog.OK->SetDefault(false);
    driver.Focus("Combo2");
    driver.Press("Return");
    // The sum is still 1 + 1 from the two presses before, so neither handler ran this time.
    EXPECT_EQ(applied + confirmed, 2) << "without a Default button Enter does nothing";
}

} // namespace
