// The tab order table on the Qt peer: the same rows as on the memory peer.
#include "tests/support/QtTestSupport.h"

#include "tests/support/TabOrderCases.h"

namespace {

// Plays each row of TabCases on a fresh dialog: arranges the model, shows it, focuses the From
// control, presses Tab or Shift+Tab once, and expects both Qt's focus and ActiveControl at To.
class QtTabOrderTest : public ::testing::TestWithParam<TTabCase> {
protected:
    void TearDown() override { ExpectNoPendingError(); }
};

TEST_P(QtTabOrderTest, TabGoesWhereTheModelSays) {
    const TTabCase& c = GetParam();
    TTestDialog dialog;
    c.Arrange(dialog);
    ASSERT_TRUE(ShowActive(*dialog.Form));
    Named(dialog, c.From).SetFocus();
    // Asserted first, so that a wrong start is not taken for a wrong move.
    ASSERT_EQ(QtFocusName(*dialog.Form), c.From);
    PressKey(Qt::Key_Tab, c.Forward ? Qt::NoModifier : Qt::ShiftModifier);
    EXPECT_EQ(QtFocusName(*dialog.Form), c.To);
    ASSERT_NE(dialog.Form->ActiveControl(), nullptr);
    EXPECT_EQ(dialog.Form->ActiveControl()->Name(), c.To) << "the form hears where the focus went";
}

INSTANTIATE_TEST_SUITE_P(Table, QtTabOrderTest, ::testing::ValuesIn(TabCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
