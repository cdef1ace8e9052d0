// Modal loops and message dialogs on the memory backend.
#include "tests/support/VclTestForm.h"

#include "platform/vcl/memory/MemoryFormPeer.h"

#include <string>
#include <type_traits>
#include <vector>

namespace {

// Runs modal loops and message dialogs without a user: actions are queued first, and ShowModal
// plays them one by one until something ends the loop. Message dialogs take their answers from a
// second queue, then from ChooseAnswer if one is set, and are recorded whether answered or not. A
// loop or dialog that finds nothing left raises ENoMoreInput instead of waiting forever, and an
// action a user could not do raises EUserActionError. Input therefore has to be queued before the
// call that uses it.
TEST_F(VclTest, CloseBoxEndsShowModalWithCancel) {
    TTestDialog dialog;
    int closes = 0;
    dialog.Form->SetOnClose(TNotifyEvent{[&](TObject*) { ++closes; }, "FormClose"});
    Backend().Queue([](TMemoryDriver& d) { d.Type("Combo1", "typed"); });
    Backend().Queue([](TMemoryDriver& d) { d.CloseWindow(); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.Form->Visible()) << "the form is hidden after its modal loop";
    EXPECT_EQ(dialog.Combo1->Text(), "typed");
    EXPECT_EQ(Backend().PendingActions(), 0u);
}

TEST_F(VclTest, ButtonWithModalResultEndsTheLoop) {
    TTestDialog dialog;
    bool clicked = false;
    dialog.OK->SetOnClick(TNotifyEvent{[&](TObject*) { clicked = true; }, "OKClick"});
    // Apply has no ModalResult, so its click leaves the loop running and the next action is
    // played.
    Backend().Queue([](TMemoryDriver& d) { d.Click("Apply"); });
    Backend().Queue([](TMemoryDriver& d) { d.Click("OK"); }); // by caption, without the '&'
    // Not played, because OK ends the loop first; this is the one action still pending at the end.
    Backend().Queue([](TMemoryDriver& d) { d.Click("Cancel"); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_TRUE(clicked) << "OnClick runs for a button with a ModalResult too";
    EXPECT_EQ(Backend().PendingActions(), 1u) << "the loop stops at the action that ended it";
}

TEST_F(VclTest, EnterAndEscapeEndTheLoopThroughTheirButtons) {
    TTestDialog dialog;
    // The focus starts on a combo box, so Enter goes to the Default button OK, and Escape in the
    // second run goes to Cancel.
    Backend().Queue([](TMemoryDriver& d) { d.Press(TMemoryKey::Enter); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    Backend().Queue([](TMemoryDriver& d) { d.Press("Escape"); });
    // The mrOk of the first run must not linger, or the second loop would end before its Escape is
    // played.
    EXPECT_EQ(dialog.Form->ShowModal(), mrCancel) << "a form can be shown modally again";
}

TEST_F(VclTest, CodeClosingTheFormEndsTheLoop) {
    TTestDialog dialog;
    // Apply brings no result itself, so the loop ends only through what the handler sets on the
    // form.
    dialog.Apply->SetOnClick(TNotifyEvent{[&](TObject*) { dialog.Form->SetModalResult(mrRetry); }, "ApplyClick"});
    Backend().Queue([](TMemoryDriver& d) { d.Click("Apply"); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrRetry);
    // Replaces the first handler. Close gives mrCancel, the same result as the close box.
    dialog.Apply->SetOnClick(TNotifyEvent{[&](TObject*) { dialog.Form->Close(); }, "ApplyClick"});
    Backend().Queue([](TMemoryDriver& d) { d.Click("Apply"); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrCancel);
}

TEST_F(VclTest, QueueRunningDryRaisesAndLeavesTheFormUsable) {
    TTestDialog dialog;
    Backend().Queue([](TMemoryDriver& d) { d.Type("Combo2", "half done"); });
    try {
        dialog.Form->ShowModal();
        // Reached only if ShowModal returns. FAIL records the failure and leaves the test, so the
        // catch below has no part in it.
        FAIL() << "ShowModal returned without input";
    } catch (const ENoMoreInput& e) {
        EXPECT_STREQ(e.what(), "the dialog is still open and no more input is queued");
        EXPECT_EQ(e.FormName, "Form1");
    }
    // Code that catches EInvalidOperation gets this one too.
    static_assert(std::is_base_of_v<EInvalidOperation, ENoMoreInput>);
    // The exception leaves through the running loop, so hiding the form and clearing its modal
    // state must happen on that way out as well. A form left visible would make the second
    // ShowModal raise.
    EXPECT_FALSE(dialog.Form->Visible());
    EXPECT_FALSE(dialog.Form->Modal());
    EXPECT_EQ(dialog.Form->ModalResult(), mrNone);
    EXPECT_EQ(dialog.Combo2->Text(), "half done") << "what was typed before stays";
    dialog.Combo2->SetText("from code");
    Backend().Queue([](TMemoryDriver& d) { d.Click("OK"); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk) << "the form runs a loop again";
}

TEST_F(VclTest, ShowModalOnAVisibleFormIsRefused) {
    TTestDialog dialog;
    dialog.Form->Show();
    EXPECT_THROW(dialog.Form->ShowModal(), EInvalidOperation);
}

// Name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct TRefusedAction {
    std::string Name;
    TMemoryAction Act;
};

// A case is shown by its name: its functions would print as the bytes of pointers.
void PrintTo(const TRefusedAction& c, std::ostream* out) { *out << c.Name; }

class VclRefusedActionTest : public VclTest, public ::testing::WithParamInterface<TRefusedAction> {};

TEST_P(VclRefusedActionTest, RaisesUserActionError) {
    TTestDialog dialog;
    // The same state for each case: Combo2 is disabled itself, while Combo3 and Apply are out of
    // reach because Box2 is hidden. Combo1 and OK stay usable, so cases that name them are refused
    // for another reason.
    dialog.Combo2->SetEnabled(false);
    dialog.Box2->SetVisible(false);
    dialog.Form->Show();
    TMemoryDriver driver = dialog.Driver();
    EXPECT_THROW(GetParam().Act(driver), EUserActionError) << GetParam().Name;
    EXPECT_EQ(dialog.Combo2->Text(), "") << "nothing reached the controls";
}

// The first four rest on the disabled Combo2 and the hidden Box2. The others name something that
// does not exist, such as the entry "delta", or a control of the wrong kind, such as typing into
// OK.
const TRefusedAction RefusedActions[] = {
    {"TypeIntoDisabled", [](TMemoryDriver& d) { d.Type("Combo2", "x"); }},
    {"PickInDisabled", [](TMemoryDriver& d) { d.Pick("Combo2", "alpha"); }},
    {"TypeIntoHiddenBox", [](TMemoryDriver& d) { d.Type("Combo3", "x"); }},
    {"ClickHiddenButton", [](TMemoryDriver& d) { d.Click("Apply"); }},
    {"UnknownControl", [](TMemoryDriver& d) { d.Type("NoSuchCombo", "x"); }},
    {"UnknownButton", [](TMemoryDriver& d) { d.Click("Help"); }},
    {"PickMissingEntry", [](TMemoryDriver& d) { d.Pick("Combo1", "delta"); }},
    {"ClickNonButton", [](TMemoryDriver& d) { d.Click("Combo1"); }},
    {"TypeIntoButton", [](TMemoryDriver& d) { d.Type("OK", "x"); }},
    {"UnknownKey", [](TMemoryDriver& d) { d.Press("F13"); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, VclRefusedActionTest, ::testing::ValuesIn(RefusedActions),
                         [](const auto& info) { return info.param.Name; });

TEST_F(VclTest, ActingOnAFormThatIsNotShownIsRefused) {
    TTestDialog dialog;
    // A driver can be had for a form that is not shown; it is the action that raises.
    EXPECT_THROW(dialog.Driver().Click("OK"), EUserActionError);
    dialog.Form->SetBorderStyle(bsNone);
    dialog.Form->Show();
    EXPECT_THROW(dialog.Driver().CloseWindow(), EUserActionError) << "a window without border has no close box";
}

TEST_F(VclTest, MessageDialogsAreRecordedAndAnswered) {
    std::vector<std::string> log;
    // Called once the answer is known, since the logged line already contains it.
    Backend().OnMessageDialog = [&](const TMessageDialogRecord& r) {
        log.push_back(MsgDlgTypeToString(r.Type) + " " + r.Text + " -> " + ModalResultToString(r.Answer));
    };
    // Answers are used in the order they were queued: mbNo goes to the first dialog and mbOK to
    // the second. They are given as buttons, while MessageDlg returns the matching modal result.
    Backend().QueueAnswer(mbNo);
    Backend().QueueAnswer(mbOK);
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0), mrNo);
    EXPECT_EQ(MessageDlg("Saved.", mtInformation, {mbOK}, 7), mrOk);
    ASSERT_EQ(Backend().Dialogs().size(), 2u);
    const TMessageDialogRecord& first = Backend().Dialogs()[0];
    EXPECT_EQ(first.Text, "Save changes?");
    EXPECT_EQ(first.Type, mtConfirmation);
    EXPECT_EQ(MsgDlgButtonNames(first.Buttons), (std::vector<std::string>{"mbYes", "mbNo", "mbCancel"}));
    EXPECT_EQ(Backend().Dialogs()[1].HelpCtx, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"mtConfirmation Save changes? -> mrNo", "mtInformation Saved. -> mrOk"}));
}

TEST_F(VclTest, MessageDialogWithoutAFittingAnswerRaises) {
    EXPECT_THROW(MessageDlg("Disk full", mtError, {mbOK}, 0), ENoMoreInput) << "no answer queued";
    Backend().QueueAnswer(mbYes);
    EXPECT_THROW(MessageDlg("Disk full", mtError, {mbOK}, 0), EUserActionError) << "mbYes is not a button of it";
    // This dialog does have a Help button, so the answer is refused for a different reason than
    // mbYes above.
    Backend().QueueAnswer(mbHelp);
    EXPECT_THROW(MessageDlg("Retry?", mtWarning, {mbRetry, mbHelp}, 0), EUserActionError) << "Help closes nothing";
    ASSERT_EQ(Backend().Dialogs().size(), 3u) << "unanswered dialogs are recorded too";
    // mrNone in a record means that the dialog got no answer.
    EXPECT_EQ(Backend().Dialogs()[0].Answer, mrNone);
}

TEST_F(VclTest, MessageDialogWithoutAQueuedAnswerAsksTheChooser) {
    std::vector<std::string> asked;
    // Picks Yes where it is offered and Help otherwise, so the mbYesNo dialog succeeds and the one
    // with Retry and Help is refused. The record passed in still has mrNone, because the choice is
    // yet to be made.
    Backend().ChooseAnswer = [&](const TMessageDialogRecord& r) {
        asked.push_back(r.Text + " " + ModalResultToString(r.Answer));
        return r.Buttons.Contains(mbYes) ? mbYes : mbHelp;
    };
    Backend().QueueAnswer(mbNo);
    EXPECT_EQ(MessageDlg("Queued?", mtConfirmation, mbYesNo, 0), mrNo) << "a queued answer comes first";
    EXPECT_EQ(MessageDlg("Chosen?", mtConfirmation, mbYesNo, 0), mrYes);
    EXPECT_THROW(MessageDlg("Help?", mtWarning, {mbRetry, mbHelp}, 0), EUserActionError)
        << "a chosen answer is checked as a queued one";
    // "Queued?" is missing here because the chooser is not called while an answer is queued.
    EXPECT_EQ(asked, (std::vector<std::string>{"Chosen? mrNone", "Help? mrNone"}));
    EXPECT_EQ(Backend().PendingAnswers(), 0u);
    // The chooser refers to the local vector above and must not be called once this test is over.
    Backend().Reset();
    EXPECT_FALSE(Backend().ChooseAnswer) << "a reset forgets the chooser";
}

TEST_F(VclTest, MessageDialogFromAHandlerInsideTheLoop) {
    TTestDialog dialog;
    // The button's ModalResult is on the form before OnClick runs, so the handler can take it back
    // with mrNone and keep the loop going. Were it set afterwards, the first answer could not hold
    // the dialog open.
    dialog.OK->SetOnClick(TNotifyEvent{[&](TObject*) {
                                           if (MessageDlg("Really?", mtConfirmation, mbYesNo, 0) == mrNo)
                                               dialog.Form->SetModalResult(mrNone);
                                       },
                                       "OKClick"});
    // One answer for each of the two clicks: No cancels the first, Yes lets the second end the
    // loop with mrOk.
    Backend().QueueAnswer(mbNo);
    Backend().QueueAnswer(mbYes);
    Backend().Queue([](TMemoryDriver& d) { d.Click("OK"); });
    Backend().Queue([](TMemoryDriver& d) { d.Click("OK"); });
    EXPECT_EQ(dialog.Form->ShowModal(), mrOk);
    EXPECT_EQ(Backend().Dialogs().size(), 2u) << "the first answer kept the dialog open";
}

} // namespace
