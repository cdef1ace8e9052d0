// Whatever the model holds reaches its peer: set before the peer exists (pushed when it is
// created) or after (forwarded by the setter).
#include "tests/support/VclTestForm.h"

#include "platform/vcl/memory/MemoryButtonPeer.h"
#include "platform/vcl/memory/MemoryComboBoxPeer.h"
#include "platform/vcl/memory/MemoryFormPeer.h"
#include "platform/vcl/memory/MemoryLabelPeer.h"

#include <functional>
#include <string>

namespace {

// Checks that what the model holds arrives at its memory peer. Each TPeerCase pairs a change with
// a comparison, and the parameterized test runs it with the form shown either before the change or
// after it, which covers both ways state can travel. SameControlState and SameComboState compare
// property by property through PeerOf, which fetches the peer as the wanted kind and throws if it
// is missing or of another kind. The tests after the table deal with peers that are replaced, the
// order of colour pushes and the installed widget set.
template <class P> P& PeerOf(TControl* control) {
    P* peer = dynamic_cast<P*>(control->Peer());
    if (peer == nullptr)
        throw std::runtime_error(control->Name() + " has no peer of the expected kind");
    return *peer;
}

// Set must not touch a peer, because in one of the two runs the form has not been shown yet. Check
// runs after Show in both, so it may. Name ends up in the test's name and must be unique.
struct TPeerCase {
    std::string Name;
    std::function<void(TTestDialog&)> Set;
    std::function<void(TTestDialog&)> Check; // compares model and peer
};

// A case is shown by its name: its functions would print as the bytes of pointers.
void PrintTo(const TPeerCase& c, std::ostream* out) { *out << c.Name; }

class VclPeerStateTest : public VclTest, public ::testing::WithParamInterface<std::tuple<TPeerCase, bool>> {};

TEST_P(VclPeerStateTest, PeerShowsTheModelsState) {
    const auto& [c, peerFirst] = GetParam();
    TTestDialog dialog;
    // Shown first, the peers start from the dialog's initial state and each setter called by Set
    // has to forward its change. Shown afterwards, they are created from whatever Set left in the
    // model.
    if (peerFirst)
        dialog.Form->Show();
    c.Set(dialog);
    if (!peerFirst)
        dialog.Form->Show();
    c.Check(dialog);
}

void SameControlState(TControl* control) {
    auto& peer = PeerOf<TMemoryControlPeer>(control);
    EXPECT_EQ(peer.Left(), control->Left()) << control->Name();
    EXPECT_EQ(peer.Top(), control->Top()) << control->Name();
    EXPECT_EQ(peer.Width(), control->Width()) << control->Name();
    EXPECT_EQ(peer.Height(), control->Height()) << control->Name();
    EXPECT_EQ(peer.Text(), control->Text()) << control->Name();
    EXPECT_EQ(peer.Enabled(), control->Enabled()) << control->Name();
    EXPECT_EQ(peer.Visible(), control->Visible()) << control->Name();
    // Compared as text, so that a failure names the colours.
    EXPECT_EQ(ColorToString(peer.Color()), ColorToString(control->Color())) << control->Name();
    EXPECT_TRUE(peer.Font() == *control->Font()) << control->Name() << " font";
    EXPECT_EQ(peer.Hint(), control->Hint()) << control->Name();
}

// Adds what only a combo box has to the comparison of the common state, so a case for a combo box
// needs this call alone.
void SameComboState(TComboBox* combo) {
    SameControlState(combo);
    auto& peer = PeerOf<TMemoryComboBoxPeer>(combo);
    EXPECT_EQ(peer.Items(), combo->Items()->Values());
    EXPECT_EQ(peer.ItemIndex(), combo->ItemIndex());
    EXPECT_EQ(peer.Style(), combo->Style());
    EXPECT_EQ(peer.DropDownCount(), combo->DropDownCount());
    EXPECT_EQ(peer.ItemHeight(), combo->ItemHeight());
}

const TPeerCase PeerCases[] = {
    {"Bounds", [](TTestDialog& t) { t.Combo1->SetBounds(8, 16, 120, 23); },
     [](TTestDialog& t) { SameComboState(t.Combo1); }},
    {"ComboText", [](TTestDialog& t) { t.Combo1->SetText("beta"); },
     [](TTestDialog& t) {
         SameComboState(t.Combo1);
         // Setting the text also selects the matching entry, here number 1, and the peer must
         // follow both.
         EXPECT_EQ(PeerOf<TMemoryComboBoxPeer>(t.Combo1).ItemIndex(), 1);
     }},
    {"ComboItems",
     [](TTestDialog& t) {
         // The text comes first, when no entry matches it. Adding the entry afterwards, as the
         // fourth, must then select it, which gives index 3.
         t.Combo1->SetText("zeta");
         t.Combo1->Items()->Add("zeta");
     },
     [](TTestDialog& t) {
         SameComboState(t.Combo1);
         EXPECT_EQ(t.Combo1->ItemIndex(), 3) << "a new entry equal to the text selects it";
     }},
    {"ComboItemIndex", [](TTestDialog& t) { t.Combo1->SetItemIndex(2); },
     [](TTestDialog& t) { SameComboState(t.Combo1); }},
    {"ComboStyleAndSizes",
     [](TTestDialog& t) {
         // Three properties are set in a row and then compared together, so a setter that undid an
         // earlier one in the peer would show.
         t.Combo1->SetStyle(csDropDownList);
         t.Combo1->SetDropDownCount(3);
         t.Combo1->SetItemHeight(20);
     },
     [](TTestDialog& t) { SameComboState(t.Combo1); }},
    {"DisabledAndHint",
     [](TTestDialog& t) {
         t.Combo2->SetEnabled(false);
         t.Combo2->SetHint("pick one");
     },
     [](TTestDialog& t) { SameComboState(t.Combo2); }},
    {"ColorOfContainerReachesChildren",
     [](TTestDialog& t) {
         // Only the box and Combo1 are given a colour. Label1 is not touched, so its peer turns
         // yellow only if the change is passed on to the children.
         t.Box1->SetColor(clYellow);
         t.Combo1->SetColor(clRed);
     },
     [](TTestDialog& t) {
         SameControlState(t.Box1);
         SameControlState(t.Label1);
         SameComboState(t.Combo1);
         EXPECT_EQ(t.Label1->Color(), clYellow) << "a label takes its parent's colour";
         EXPECT_EQ(t.Combo1->Color(), clRed);
     }},
    {"FontOfFormReachesChildren",
     [](TTestDialog& t) {
         // No setter of the form is called here, so the change has to be noticed through the font
         // object and handed on to the controls that follow it.
         t.Form->Font()->SetName("Courier New");
         t.Form->Font()->SetStyle({fsBold});
         // Combo2 changes a font of its own, unlike Label1, so the case covers a control that
         // follows the form and one that has stopped.
         t.Combo2->Font()->SetColor(clMaroon);
     },
     [](TTestDialog& t) {
         SameControlState(t.Form.get());
         SameControlState(t.Label1);
         SameComboState(t.Combo2);
         EXPECT_EQ(t.Label1->Font()->Name(), "Courier New") << "ParentFont follows the form's font";
         EXPECT_TRUE(t.Label1->Font()->Style().Contains(fsBold));
         EXPECT_FALSE(t.Combo2->ParentFont()) << "a font of its own ends ParentFont";
     }},
    {"LabelLayout",
     [](TTestDialog& t) {
         t.Label1->SetCaption("&Kind:");
         t.Label1->SetAlignment(taRightJustify);
         t.Label1->SetLayout(tlCenter);
         // Turned off while the flags around it are turned on, so both directions are seen to
         // arrive.
         t.Label1->SetAutoSize(false);
         t.Label1->SetTransparent(true);
         t.Label1->SetWordWrap(true);
         t.Label1->SetFocusControl(t.Combo2);
     },
     [](TTestDialog& t) {
         SameControlState(t.Label1);
         auto& peer = PeerOf<TMemoryLabelPeer>(t.Label1);
         EXPECT_EQ(peer.Alignment(), taRightJustify);
         EXPECT_EQ(peer.Layout(), tlCenter);
         EXPECT_FALSE(peer.AutoSize());
         EXPECT_TRUE(peer.Transparent());
         EXPECT_TRUE(peer.WordWrap());
         // The peer refers to the model's control, not to that control's peer.
         EXPECT_EQ(peer.FocusControl(), t.Combo2);
     }},
    {"ButtonFlags",
     [](TTestDialog& t) {
         // The Default flag goes from OK to Apply. OK is checked as well, since clearing a flag
         // must reach the peer just as setting it does.
         t.Apply->SetDefault(true);
         t.OK->SetDefault(false);
         t.Apply->SetCancel(true);
         t.Apply->SetCaption("Go");
     },
     [](TTestDialog& t) {
         SameControlState(t.Apply);
         EXPECT_TRUE(PeerOf<TMemoryButtonPeer>(t.Apply).Default());
         EXPECT_TRUE(PeerOf<TMemoryButtonPeer>(t.Apply).Cancel());
         EXPECT_FALSE(PeerOf<TMemoryButtonPeer>(t.OK).Default());
     }},
    {"TabOrderAndTabStop",
     [](TTestDialog& t) {
         // Cancel goes from last to first, which shifts Box1, Box2 and OK by one each. All four
         // peers need a new number, though only one control was set.
         t.Cancel->SetTabOrder(0);
         t.Combo2->SetTabStop(false);
     },
     [](TTestDialog& t) {
         // The casts give the braced list a single element type; with mixed pointer types the loop
         // would not compile.
         for (TWinControl* w : {static_cast<TWinControl*>(t.Cancel), static_cast<TWinControl*>(t.Box1),
                                static_cast<TWinControl*>(t.Box2), static_cast<TWinControl*>(t.OK)})
             EXPECT_EQ(PeerOf<TMemoryWinControlPeer>(w).TabOrder(), w->TabOrder()) << w->Name();
         EXPECT_FALSE(PeerOf<TMemoryWinControlPeer>(t.Combo2).TabStop());
     }},
    {"FormWindow",
     [](TTestDialog& t) {
         t.Form->SetCaption("Settings");
         t.Form->SetBorderStyle(bsDialog);
         t.Form->SetPosition(poScreenCenter);
         t.Form->SetClientWidth(300);
         t.Form->SetClientHeight(200);
     },
     [](TTestDialog& t) {
         SameControlState(t.Form.get());
         auto& peer = PeerOf<TMemoryFormPeer>(t.Form.get());
         EXPECT_EQ(peer.BorderStyle(), bsDialog);
         EXPECT_EQ(peer.Position(), poScreenCenter);
         // The peer's width equals the client width that was set, with nothing added for a border.
         EXPECT_EQ(peer.Width(), 300);
         EXPECT_TRUE(peer.Shown());
     }},
};

// Combine crosses each case with false and true, so "Bounds" becomes Bounds_BeforePeer and
// Bounds_AfterPeer.
INSTANTIATE_TEST_SUITE_P(Cases, VclPeerStateTest, ::testing::Combine(::testing::ValuesIn(PeerCases), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param).Name +
                                    (std::get<1>(info.param) ? "_AfterPeer" : "_BeforePeer");
                         });

TEST_F(VclTest, ReparentingMovesThePeer) {
    TTestDialog dialog;
    dialog.Form->Show();
    dialog.Combo3->SetParent(dialog.Box1);
    // Fetched only after the move, because the move makes a new peer; a reference taken earlier
    // could not be relied on.
    auto& peer = PeerOf<TMemoryControlPeer>(dialog.Combo3);
    EXPECT_EQ(&peer.Control(), dialog.Combo3);
    EXPECT_EQ(peer.ParentPeer(), dialog.Box1->Peer()) << "the new peer sits under the new parent's";
    // Combo1 and Combo2 already hold 0 and 1 in Box1.
    EXPECT_EQ(dialog.Combo3->TabOrder(), 2) << "a control comes last in its new parent's tab order";
    dialog.Combo3->SetParent(nullptr);
    EXPECT_EQ(dialog.Combo3->Peer(), nullptr) << "a control out of every window has no peer";
    // A control inside itself would make the parent chain endless.
    EXPECT_THROW(dialog.Box1->SetParent(dialog.Box1), EInvalidOperation);
}

TEST_F(VclTest, ColourPushesAreNumberedInTheOrderCodePaintedThem) {
    TTestDialog dialog;
    dialog.Form->Show();
    // A higher number means that the colour reached the peer later.
    auto order = [](TControl* c) { return PeerOf<TMemoryControlPeer>(c).ColorOrder(); };
    dialog.Combo3->SetColor(clRed);
    dialog.Combo1->SetColor(clRed);
    dialog.Combo2->SetColor(clWindow); // its colour already: nothing is pushed
    EXPECT_LT(order(dialog.Combo3), order(dialog.Combo1));
    // Combo2 still has its number from Show, which is lower than those of the two later pushes.
    EXPECT_LT(order(dialog.Combo2), order(dialog.Combo3)) << "numbered when its peer was made";
    // The detour through clWindow is needed: Combo3 is red already, and setting the same colour
    // again would push nothing and leave its number as it was.
    dialog.Combo3->SetColor(clWindow);
    dialog.Combo3->SetColor(clRed);
    EXPECT_GT(order(dialog.Combo3), order(dialog.Combo1)) << "painted again, later";
}

TEST_F(VclTest, WidgetSetCannotChangeWhilePeersLive) {
    TTestDialog dialog;
    // Showing the form creates the peers that stand in the way of the change; they belong to the
    // set now installed.
    dialog.Form->Show();
    EXPECT_THROW(SetWidgetSet(std::make_unique<TMemoryWidgetSet>()), EInvalidOperation);
}

TEST_F(VclTest, TheProgramInstallsTheWidgetSetItWants) {
    // Possible here because no form is shown and so no peer lives. Null leaves the program without
    // a widget set.
    SetWidgetSet(nullptr);
    EXPECT_FALSE(WidgetSetInstalled());
    EXPECT_THROW(WidgetSet(), EInvalidOperation) << "the controls' layer installs no backend of its own";
    // Unlike WidgetSet, which raises when nothing is installed, this call installs the memory
    // backend on demand, so the test also ends with a set in place.
    TMemoryWidgetSet& memory = MemoryWidgetSet();
    EXPECT_TRUE(WidgetSetInstalled()) << "asking for the memory backend installs it";
    EXPECT_EQ(&WidgetSet(), &memory);
}

} // namespace
