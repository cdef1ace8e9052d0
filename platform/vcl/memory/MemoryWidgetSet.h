#pragma once
// The in-memory backend: peers that record what the model pushes, a modal loop fed by a queue
// of actions, and message dialogs answered from a queue of answers. Tests and scripts fill
// the queues before they call ShowModal or code that shows a dialog:
//
//   MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.Type("DSC", "DataSource1"); });
//   MemoryWidgetSet().Queue([](TMemoryDriver& d) { d.Click("OK"); });
//   MemoryWidgetSet().QueueAnswer(mbYes);
//   int result = form->ShowModal();
//
// Each action runs with a driver on the form whose loop takes it; a loop whose queue runs dry
// while its form is open raises ENoMoreInput. A message dialog takes the next queued answer;
// with none queued, ChooseAnswer (when set) picks one from the dialog as it stands, as a
// person reading it would. Every dialog is recorded with its answer, and OnMessageDialog sees
// each one as it happens (also one that could not be answered).
#include "platform/vcl/WidgetSet.h"
#include "platform/vcl/memory/UserActionError.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class TMemoryDriver;
using TMemoryAction = std::function<void(TMemoryDriver&)>;

// A modal loop or a message dialog wanted input and none was queued.
class ENoMoreInput : public EInvalidOperation {
public:
    explicit ENoMoreInput(std::string formName)
        : EInvalidOperation("the dialog is still open and no more input is queued"), FormName(std::move(formName)) {}
    ENoMoreInput(std::string message, std::string formName)
        : EInvalidOperation(std::move(message)), FormName(std::move(formName)) {}

    std::string FormName; // empty for a message dialog
};

struct TMessageDialogRecord {
    std::string Text;
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons;
    int HelpCtx = 0;
    TModalResult Answer = mrNone; // mrNone when it could not be answered
};

class TMemoryWidgetSet : public TWidgetSet {
public:
    void Queue(TMemoryAction action) { FActions.push_back(std::move(action)); }
    // The next queued action, or an empty one.
    TMemoryAction TakeAction();
    std::size_t PendingActions() const { return FActions.size(); }
    void QueueAnswer(TMsgDlgBtn button) { FAnswers.push_back(button); }
    std::size_t PendingAnswers() const { return FAnswers.size(); }
    const std::vector<TMessageDialogRecord>& Dialogs() const { return FDialogs; }
    // Drops the queues, the records, the observer and the chooser.
    void Reset();

    std::function<void(const TMessageDialogRecord&)> OnMessageDialog;
    // Asked for a dialog's answer when none is queued; the record's Answer is still mrNone.
    std::function<TMsgDlgBtn(const TMessageDialogRecord&)> ChooseAnswer;

    std::unique_ptr<TFormPeer> CreateFormPeer(TCustomForm& form) override;
    std::unique_ptr<TWinControlPeer> CreateWinControlPeer(TWinControl& control, TWinControlPeer& parent) override;
    std::unique_ptr<TGroupBoxPeer> CreateGroupBoxPeer(TGroupBox& groupBox, TWinControlPeer& parent) override;
    std::unique_ptr<TLabelPeer> CreateLabelPeer(TLabel& label, TWinControlPeer& parent) override;
    std::unique_ptr<TButtonPeer> CreateButtonPeer(TButton& button, TWinControlPeer& parent) override;
    std::unique_ptr<TComboBoxPeer> CreateComboBoxPeer(TComboBox& comboBox, TWinControlPeer& parent) override;
    // Raises ENoMoreInput without a queued answer, EUserActionError for an answer that is not
    // one of the dialog's buttons (or is mbHelp, which closes nothing).
    int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) override;

private:
    std::deque<TMemoryAction> FActions;
    std::deque<TMsgDlgBtn> FAnswers;
    std::vector<TMessageDialogRecord> FDialogs;
};

// The current widget set as the memory backend, which it installs while none is installed;
// raises EInvalidOperation when another is.
TMemoryWidgetSet& MemoryWidgetSet();
