/*
 * Builds the memory peers for the control model and feeds them scripted input. Each factory method
 * for a child control first turns the parent's peer into a memory peer, so a tree of peers never
 * mixes backends. Actions and dialog answers wait in two separate first-in, first-out queues, and
 * MessageDlg takes its answer on the spot instead of running a loop. MemoryWidgetSet gives access
 * to the installed instance that holds this state.
 */
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include "platform/rtl/MessageText.h"
#include "platform/vcl/memory/MemoryButtonPeer.h"
#include "platform/vcl/memory/MemoryComboBoxPeer.h"
#include "platform/vcl/memory/MemoryFormPeer.h"
#include "platform/vcl/memory/MemoryGroupBoxPeer.h"
#include "platform/vcl/memory/MemoryLabelPeer.h"

namespace {

// TWinControlPeer is a virtual base of the memory peer, so only dynamic_cast can go down to it; a
// peer of another backend gives null and raises. The child serves only to name the culprit.
TMemoryWinControlPeer& MemoryParent(TWinControlPeer& parent, const TControl& child) {
    auto* memory = dynamic_cast<TMemoryWinControlPeer*>(&parent);
    if (memory == nullptr)
        throw EInvalidOperation("The parent of " + child.Name() + " has a peer of another widget set");
    return *memory;
}

std::string ButtonList(TMsgDlgButtons buttons) {
    std::string list;
    for (const std::string& name : MsgDlgButtonNames(buttons))
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

} // namespace

// The action leaves the queue before the caller runs it, so one that opens another modal form
// cannot be taken again by the inner loop.
TMemoryAction TMemoryWidgetSet::TakeAction() {
    if (FActions.empty())
        return {};
    TMemoryAction action = std::move(FActions.front());
    FActions.pop_front();
    return action;
}

void TMemoryWidgetSet::Reset() {
    FActions.clear();
    FAnswers.clear();
    FDialogs.clear();
    OnMessageDialog = nullptr;
    ChooseAnswer = nullptr;
}

std::unique_ptr<TFormPeer> TMemoryWidgetSet::CreateFormPeer(TCustomForm& form) {
    return std::make_unique<TMemoryFormPeer>(form, *this);
}

std::unique_ptr<TWinControlPeer> TMemoryWidgetSet::CreateWinControlPeer(TWinControl& control, TWinControlPeer& parent) {
    return std::make_unique<TMemoryWinControlPeer>(control, &MemoryParent(parent, control));
}

std::unique_ptr<TGroupBoxPeer> TMemoryWidgetSet::CreateGroupBoxPeer(TGroupBox& groupBox, TWinControlPeer& parent) {
    return std::make_unique<TMemoryGroupBoxPeer>(groupBox, MemoryParent(parent, groupBox));
}

std::unique_ptr<TLabelPeer> TMemoryWidgetSet::CreateLabelPeer(TLabel& label, TWinControlPeer& parent) {
    return std::make_unique<TMemoryLabelPeer>(label, MemoryParent(parent, label));
}

std::unique_ptr<TButtonPeer> TMemoryWidgetSet::CreateButtonPeer(TButton& button, TWinControlPeer& parent) {
    return std::make_unique<TMemoryButtonPeer>(button, MemoryParent(parent, button));
}

std::unique_ptr<TComboBoxPeer> TMemoryWidgetSet::CreateComboBoxPeer(TComboBox& comboBox, TWinControlPeer& parent) {
    return std::make_unique<TMemoryComboBoxPeer>(comboBox, MemoryParent(parent, comboBox));
}

int TMemoryWidgetSet::MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx) {
    TMessageDialogRecord record{msg, type, buttons, helpCtx, mrNone};
    // Captures by reference and runs while Answer is still mrNone, so the failed dialog is
    // recorded and observed before the exception leaves.
    auto unanswered = [&] {
        FDialogs.push_back(record);
        if (OnMessageDialog)
            OnMessageDialog(record);
    };
    // A chosen answer goes through the queue, so it meets the same button check as a queued one.
    if (FAnswers.empty() && ChooseAnswer)
        FAnswers.push_back(ChooseAnswer(record));
    if (FAnswers.empty()) {
        unanswered();
        throw ENoMoreInput("a message dialog is open and no answer is queued (" + MsgDlgTypeToString(type) + ": " +
                               QuotedForMessage(msg) + ")",
                           "");
    }
    TMsgDlgBtn answer = FAnswers.front();
    // Removed before the check: a rejected answer is used up and does not reach the next dialog.
    FAnswers.pop_front();
    if (!buttons.Contains(answer) || answer == mbHelp) {
        unanswered();
        throw EUserActionError("cannot answer " + MsgDlgBtnToString(answer) + " to the message dialog " +
                               QuotedForMessage(msg) + ": its buttons are " + ButtonList(buttons) +
                               (answer == mbHelp ? ", and Help closes no dialog" : ""));
    }
    record.Answer = ModalResultOfButton(answer);
    // Stored before the observer runs, so Dialogs() already includes this dialog there.
    FDialogs.push_back(record);
    if (OnMessageDialog)
        OnMessageDialog(record);
    return record.Answer;
}

TMemoryWidgetSet& MemoryWidgetSet() {
    if (!WidgetSetInstalled())
        SetWidgetSet(std::make_unique<TMemoryWidgetSet>());
    auto* memory = dynamic_cast<TMemoryWidgetSet*>(&WidgetSet());
    if (memory == nullptr)
        throw EInvalidOperation("The widget set is not the memory backend");
    return *memory;
}
