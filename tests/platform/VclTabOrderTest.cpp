// The tab order table on the memory peer.
#include "tests/support/TabOrderCases.h"

namespace {

class VclTabOrderTest : public VclTest, public ::testing::WithParamInterface<TTabCase> {};

TEST_P(VclTabOrderTest, TabGoesWhereTheModelSays) {
    const TTabCase& c = GetParam();
    TTestDialog dialog;
    c.Arrange(dialog);
    dialog.Form->Show();
    // The press has to start from a known control, so the focus is set after Show and confirmed
    // before the key goes in.
    Named(dialog, c.From).SetFocus();
    TMemoryDriver driver = dialog.Driver();
    ASSERT_EQ(driver.Focused(), &Named(dialog, c.From));
    driver.Press(c.Forward ? TMemoryKey::Tab : TMemoryKey::ShiftTab);
    ASSERT_NE(dialog.Form->ActiveControl(), nullptr);
    EXPECT_EQ(dialog.Form->ActiveControl()->Name(), c.To);
    EXPECT_EQ(driver.Focused(), dialog.Form->ActiveControl()) << "the peer and the form agree";
}

// Each row's Name becomes part of a test name, so it must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, VclTabOrderTest, ::testing::ValuesIn(TabCases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
