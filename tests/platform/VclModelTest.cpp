// The model without a peer: tab order, colours, captions, fonts, type information, lifetime.
#include "tests/support/VclTestForm.h"

#include "platform/classes/TypeInfo.h"
#include "platform/vcl/Accelerator.h"
#include "platform/vcl/ControlPeer.h"

#include <string>
#include <vector>

namespace {

// Exercises the model side of the controls: tab order, colours, captions, properties by name,
// fonts, parents and lifetime, mostly without showing a form. TabNames writes a parent's tab list
// as "name=order", so one comparison covers both the sequence and the numbers. The tab order tests
// go from moves among finished siblings to values given during a load, then to the list across
// group boxes. The lifetime tests do show forms, because peers and focus must go away together
// with the controls.
std::vector<std::string> TabNames(const TWinControl& parent) {
    std::vector<std::string> names;
    for (TWinControl* w : parent.TabList())
        names.push_back(w->Name() + "=" + std::to_string(w->TabOrder()));
    return names;
}

TEST_F(VclTest, TabOrderRenumbersSiblingsAndClamps) {
    // The form has no owner and lives on the stack; it owns the buttons and frees those still
    // there at the end.
    TForm form(nullptr);
    std::vector<TButton*> buttons;
    for (const char* name : {"A", "B", "C", "D"}) {
        auto* b = new TButton(&form);
        b->SetName(name);
        b->SetParent(&form);
        buttons.push_back(b);
    }
    // D moves from 3 to 1, and B and C each go one place back to make room.
    buttons[3]->SetTabOrder(1);
    EXPECT_EQ(TabNames(form), (std::vector<std::string>{"A=0", "D=1", "B=2", "C=3"}));
    buttons[0]->SetTabOrder(99);
    EXPECT_EQ(TabNames(form), (std::vector<std::string>{"D=0", "B=1", "C=2", "A=3"})) << "out of range: to the end";
    buttons[1]->SetTabOrder(-1);
    EXPECT_EQ(TabNames(form), (std::vector<std::string>{"D=0", "C=1", "A=2", "B=3"})) << "negative: to the end";
    // C held 1, so A and B close up from 2 and 3 to 1 and 2. The vector's entry for C is dangling
    // from here on and must not be used.
    delete buttons[2];
    EXPECT_EQ(TabNames(form), (std::vector<std::string>{"D=0", "A=1", "B=2"})) << "a freed control leaves the list";
}

// A description's TabOrder values stand when some siblings were given none (a stand-in for
// an unknown class keeps its value unread): those fill the places between, in the order they
// came.
TEST_F(VclTest, LoadedTabOrdersStandAmongSiblingsWithoutOne) {
    struct Case {
        const char* Name;
        std::vector<int> Orders; // of A, B, C as they come; -1 for none
        std::vector<std::string> Expected;
    };
    // In "between", A keeps 1, so B takes the free 0 and C the 2. In "one value twice", A and B
    // both ask for 0: the first to come gets it and the other takes the next place. In "out of
    // range", 7 is beyond three siblings, so A goes last.
    const Case cases[] = {
        {"after two without one", {-1, -1, 2}, {"A=0", "B=1", "C=2"}},
        {"before two without one", {-1, -1, 0}, {"C=0", "A=1", "B=2"}},
        {"between", {1, -1, -1}, {"B=0", "A=1", "C=2"}},
        {"every one given, reversed", {2, 1, 0}, {"C=0", "B=1", "A=2"}},
        {"one value twice", {0, 0, -1}, {"A=0", "B=1", "C=2"}},
        {"out of range", {7, -1, -1}, {"B=0", "C=1", "A=2"}},
    };
    for (const Case& c : cases) {
        TForm form(nullptr);
        std::vector<TButton*> buttons;
        for (std::size_t i = 0; i < c.Orders.size(); ++i) {
            auto* b = new TButton(&form);
            b->SetName(std::string(1, static_cast<char>('A' + i)));
            // Follows the order of a load: the value arrives while the button is loading and has
            // no parent yet, so there are no siblings to place it among and it has to be kept for
            // later.
            b->SetLoading(true);
            if (c.Orders[i] >= 0)
                b->SetTabOrder(c.Orders[i]);
            b->SetParent(&form);
            buttons.push_back(b);
        }
        // A pass of its own, because the orders can be settled only when all siblings are there.
        // Finishing each button in the loop above would place A before B and C exist.
        for (TButton* b : buttons) {
            b->SetLoading(false);
            b->Loaded();
        }
        EXPECT_EQ(TabNames(form), c.Expected) << c.Name;
    }
}

TEST_F(VclTest, TabOrderListFollowsGroupBoxes) {
    TTestDialog dialog;
    std::vector<std::string> names;
    for (TWinControl* w : dialog.Form->TabOrderList())
        names.push_back(w->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Combo1", "Combo2", "Combo3", "Apply", "OK", "Cancel"}))
        << "group boxes are no tab stops; their children stand in their place";
}

TEST_F(VclTest, ColorsHaveNames) {
    struct {
        TColor Color;
        const char* Name;
    } const cases[] = {{clRed, "clRed"},   {clBlue, "clBlue"},       {clWindow, "clWindow"},   {clBtnFace, "clBtnFace"},
                       {clNone, "clNone"}, {clDefault, "clDefault"}, {clBtnText, "clBtnText"}, {0x123456, "$00123456"}};
    // Each pair is checked in both directions. A colour without a name is written as $ and eight
    // hexadecimal digits, and that text reads back to the same value.
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.Color), c.Name);
        EXPECT_EQ(StringToColor(c.Name), c.Color) << c.Name;
    }
    // The cast compares the bits, whatever the sign: system colours have FF in the top byte.
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0xFF00000Fu);
    // Plain decimal text is accepted too; 255 fills the low byte, which is the red one.
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("clPuce"), EConvertError);
}

// A single ampersand is dropped, a pair reads as one, and a lone one at the end stays. In "&&&Hi"
// the first two give "&" and the third marks the H, which leaves "&Hi".
TEST(Accelerator, ACaptionReadsWithoutTheAmpersandsThatMarkItsKeys) {
    struct {
        const char* Caption;
        const char* Reads;
    } const cases[] = {{"&OK", "OK"},         {"Save &As...", "Save As..."}, {"Fish && Chips", "Fish & Chips"},
                       {"&&&Hi", "&Hi"},      {"Trailing&", "Trailing&"},    {"", ""},
                       {"No keys", "No keys"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithoutAccelerator(c.Caption), c.Reads) << c.Caption;
}

TEST_F(VclTest, PublishedPropertiesReadAndWriteByName) {
    TTestDialog dialog;
    // Colours and enumerations travel as 64-bit integers and are turned back into names only by
    // ValueToText with the right type information.
    SetPropValue(*dialog.Combo1, "Color", TValue(std::int64_t{clRed}));
    EXPECT_EQ(ValueToText(*TypeInfoColor(), GetPropValue(*dialog.Combo1, "Color")), "clRed");
    // The dotted name goes through the control to its font. A set is passed as bits: 0b101 has bit
    // 0 for fsBold and bit 2 for fsUnderline.
    SetPropValue(*dialog.Combo1, "Font.Style", TValue(TSetValue{0b101}));
    EXPECT_TRUE(dialog.Combo1->Font()->Style() == (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(ValueToText(*TypeInfoOf<TFontStyles>(), GetPropValue(*dialog.Combo1, "Font.Style")),
              "[fsBold,fsUnderline]");
    SetPropValue(*dialog.Combo1, "Style", TValue(std::int64_t{csSimple}));
    EXPECT_EQ(dialog.Combo1->Style(), csSimple);
    EXPECT_EQ(ValueToText(*TypeInfoModalResult(), GetPropValue(*dialog.OK, "ModalResult")), "mrOk");
    EXPECT_EQ(std::get<std::string>(GetPropValue(*dialog.Form, "Caption")), "Test dialog");
    EXPECT_EQ(std::get<TObject*>(GetPropValue(*dialog.Form, "ActiveControl")), nullptr);
    EXPECT_THROW(SetPropValue(*dialog.Label1, "Parent", TValue(std::int64_t{0})), EPropertyError);
}

TEST_F(VclTest, FontSizeAndHeight) {
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    // At 96 pixels per inch, 10 points are 10 * 96 / 72 = 13.3 pixels, rounded to 13; the minus
    // sign marks a character height. Back again, 13 * 72 / 96 = 9.75 rounds to 10.
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Size(), 10);
    font.SetHeight(-13);
    EXPECT_EQ(changes, 1) << "setting the same value is no change";
    TFont other;
    other.SetName("Courier New");
    // OnChange comes once for the whole copy, so a listener does not see a font that is half old
    // and half new.
    font.Assign(other);
    EXPECT_TRUE(font == other);
    EXPECT_EQ(changes, 2) << "Assign is one change";
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Color(), clWindowText);
}

TEST_F(VclTest, ParentComponentMustBeAWindow) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    // A plain component has no window, so it can own a control but not be its parent.
    TComponent plain(nullptr);
    EXPECT_THROW(label->SetParentComponent(&plain), EInvalidOperation);
    label->SetParentComponent(&form);
    EXPECT_EQ(label->Parent(), &form);
    EXPECT_EQ(label->GetParentComponent(), &form);
    TForm other(nullptr);
    EXPECT_THROW(other.SetParentComponent(&form), EInvalidOperation) << "a form is a window of its own";
}

// The owner frees in reverse order of creation; the parent chain is another order. Run under
// AddressSanitizer, this catches a child that touches a freed parent or a freed focus.
TEST_F(VclTest, OwnerFreesAFormWithNestedControls) {
    struct TCase {
        const char* Name;
        bool Shown;
        bool ControlsOwnedByOther;
    } const cases[] = {{"hidden", false, false}, {"shown", true, false}, {"owned elsewhere", true, true}};
    for (const TCase& c : cases) {
        auto owner = std::make_unique<TComponent>(nullptr);
        // In the last case the controls belong to a component created before the form. The reverse
        // order then frees the form first, while its controls are still alive; in the other cases
        // the form frees them itself.
        auto* controlsOwner = c.ControlsOwnedByOther ? new TComponent(owner.get()) : nullptr;
        auto* form = new TForm(owner.get());
        TComponent* holder = controlsOwner != nullptr ? controlsOwner : form;
        auto* label = new TLabel(holder);
        auto* inner = new TGroupBox(holder);
        auto* outer = new TGroupBox(holder);
        auto* combo = new TComboBox(holder);
        label->SetParent(inner); // created before its parent, which is created before its own
        inner->SetParent(outer);
        outer->SetParent(form);
        combo->SetParent(inner);
        label->SetFocusControl(combo);
        form->SetActiveControl(combo);
        if (c.Shown)
            form->Show();
        // The owner counts only what it owns directly: the form, and the controls' owner where
        // there is one.
        EXPECT_EQ(owner->ComponentCount(), c.ControlsOwnedByOther ? 2 : 1) << c.Name;
        // Frees everything at once. Among the controls the order is combo, outer, inner, label, so
        // outer goes while inner is still inside it.
        owner.reset();
        EXPECT_EQ(TControlPeer::LiveCount(), 0) << c.Name << ": every peer is gone";
    }
}

TEST_F(VclTest, FreeingAFocusedControlDropsTheReferences) {
    TTestDialog dialog;
    dialog.Form->SetActiveControl(dialog.Combo1);
    dialog.Form->Show();
    // The form's ActiveControl, the label's FocusControl and the focus itself all refer to this
    // control, and each must let go of it.
    delete dialog.Combo1;
    // The delete does not clear the dialog's own pointer.
    dialog.Combo1 = nullptr;
    EXPECT_EQ(dialog.Form->ActiveControl(), nullptr);
    EXPECT_EQ(dialog.Label1->FocusControl(), nullptr);
    TMemoryDriver driver = dialog.Driver();
    EXPECT_EQ(driver.Focused(), nullptr);
    // With no focus to start from, Tab goes to the first stop, which is now Combo2.
    driver.Press(TMemoryKey::Tab);
    EXPECT_EQ(driver.Focused(), dialog.Combo2) << "the tab order goes on without the freed control";
}

} // namespace
