// A combo box's OnChange fires for what a person does, once per action, and never for what
// code does.
#include "tests/support/VclTestForm.h"

#include "platform/vcl/memory/MemoryComboBoxPeer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One action and the number of OnChange calls it must cause. Act receives both the dialog, for
// changes made by code, and the driver, for what a person does, and a case uses the one it needs.
struct TChangeCase {
    std::string Name;
    std::function<void(TTestDialog&, TMemoryDriver&)> Act;
    int ExpectedChanges;
};

// A case is shown by its name: its functions would print as the bytes of pointers.
void PrintTo(const TChangeCase& c, std::ostream* out) { *out << c.Name; }

class VclChangeEventTest : public VclTest, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(VclChangeEventTest, FiresOnUserInputOnly) {
    TTestDialog dialog;
    int changes = 0;
    // The handler is set before the form is shown, so a change fired by showing it would be
    // counted too and fail the cases that expect 0.
    dialog.Combo1->SetOnChange(TNotifyEvent{[&](TObject* sender) {
                                                EXPECT_EQ(sender, dialog.Combo1);
                                                ++changes;
                                            },
                                            "Combo1Change"});
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    GetParam().Act(dialog, driver);
    EXPECT_EQ(changes, GetParam().ExpectedChanges) << GetParam().Name;
}

// Typing counts as one action whatever its length: the five letters of "delta" give one change,
// and so does typing an empty text.
const TChangeCase ChangeCases[] = {
    {"TypeText", [](TTestDialog&, TMemoryDriver& d) { d.Type("Combo1", "delta"); }, 1},
    {"TypeEmptyText", [](TTestDialog&, TMemoryDriver& d) { d.Type("Combo1", ""); }, 1},
    {"PickEntry", [](TTestDialog&, TMemoryDriver& d) { d.Pick("Combo1", "beta"); }, 1},
    {"TypeThenPick",
     [](TTestDialog&, TMemoryDriver& d) {
         // Two separate actions, so two changes: the count is per action, not per case.
         d.Type("Combo1", "x");
         d.Pick("Combo1", "gamma");
     },
     2},
    {"CodeSetsText", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetText("beta"); }, 0},
    {"CodeSetsItemIndex", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetItemIndex(2); }, 0},
    {"CodeClearsItemIndex", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetItemIndex(-1); }, 0},
    {"CodeAddsItem", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->Items()->Add("delta"); }, 0},
    {"CodeClearsItems", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->Items()->Clear(); }, 0},
    {"CodeSortsItems", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetSorted(true); }, 0},
    {"CodeSetsColor", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetColor(clRed); }, 0},
    {"CodeDisables", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetEnabled(false); }, 0},
    {"CodeSetsStyle", [](TTestDialog& t, TMemoryDriver&) { t.Combo1->SetStyle(csDropDownList); }, 0},
    {"EnterOnCombo",
     [](TTestDialog& t, TMemoryDriver& d) {
         // A default button would answer Enter itself; with that off, the key press concerns the
         // combo box alone.
         t.OK->SetDefault(false);
         d.Focus("Combo1");
         d.Press(TMemoryKey::Enter);
     },
     0},
};

// The case name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VclChangeEventTest, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return info.param.Name; });

// The entries start as alpha, beta, gamma. Inserting "first" moves gamma from 2 to 3, and deleting
// entry 3 leaves first, alpha, beta, which is why alpha is then found at 1 and beta at 2.
TEST_F(VclTest, ItemIndexFollowsTextFromCodeAndPerson) {
    TTestDialog dialog;
    TComboBox& combo = *dialog.Combo1;
    combo.SetText("beta");
    EXPECT_EQ(combo.ItemIndex(), 1) << "code setting the text of an entry selects it";
    combo.SetText("zeta");
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(2);
    EXPECT_EQ(combo.Text(), "gamma");
    combo.Items()->Insert(0, "first");
    EXPECT_EQ(combo.ItemIndex(), 3) << "inserting above the entry moves the index with it";
    combo.Items()->Delete(3);
    EXPECT_EQ(combo.ItemIndex(), -1) << "the text stays, the entry is gone";
    EXPECT_EQ(combo.Text(), "gamma");

    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    driver.Type("Combo1", "alpha");
    EXPECT_EQ(combo.ItemIndex(), 1) << "typed text equal to an entry selects it";
    driver.Pick("Combo1", "beta");
    EXPECT_EQ(combo.Text(), "beta");
    EXPECT_EQ(combo.ItemIndex(), 2);
    // Three entries are left, so 4 is out of range, whereas -1 is accepted as no selection.
    EXPECT_THROW(combo.SetItemIndex(4), EListError);
}

TEST_F(VclTest, SortedKeepsItemsInOrder) {
    TTestDialog dialog;
    TComboBox& combo = *dialog.Combo1;
    combo.Items()->Clear();
    // Sorting is switched on while the list is empty, so this covers entries added to a sorted
    // list; the CodeSortsItems case sorts one already filled.
    combo.SetSorted(true);
    for (const char* item : {"pear", "Apple", "fig"})
        combo.Items()->Add(item);
    EXPECT_EQ(combo.Items()->Values(), (std::vector<std::string>{"Apple", "fig", "pear"}));
    dialog.Form->Show();
    // The peer is examined after Show, and the cast to a reference throws if it is not the
    // in-memory kind, so a wrong peer fails the test at once.
    auto& peer = dynamic_cast<TMemoryComboBoxPeer&>(*combo.Peer());
    EXPECT_EQ(peer.Items(), combo.Items()->Values()) << "the peer shows the sorted entries";
}

TEST_F(VclTest, TypingIntoADropDownListIsNotPossible) {
    TTestDialog dialog;
    dialog.Combo1->SetStyle(csDropDownList);
    dialog.Form->Show();
    // The same call on the default style succeeds in the TypeText case, so it is the list style
    // that makes the driver refuse.
    EXPECT_THROW(dialog.Driver().Type("Combo1", "alpha"), EUserActionError);
}

} // namespace
