#pragma once
// What edit --script prints while a script plays the dialog: each state that a dump asks for,
// each message box with the answer given, the dialog's close, and last what the save did. As
// JSON Lines, one event a line, for scripts (the default); or as text, as a person reads the
// dialog (TextTranscript.h).
#include "platform/vcl/Form.h"
#include "platform/vcl/memory/MemoryWidgetSet.h"

#include <memory>
#include <ostream>
#include <string>

class TTranscript {
public:
    virtual ~TTranscript() = default;
    virtual void State(TCustomForm& form, const TWinControl* focused) = 0;
    // answer: the button's name ("mbOK"), empty for one that was not answered.
    virtual void Message(const TMessageDialogRecord& record, const std::string& answer) = 0;
    virtual void Closed(bool modified) = 0;
    // After the dialog closed: how many stored values the save changed in target, 0 when
    // nothing was written.
    virtual void Saved(bool modified, std::size_t changes, const std::string& target) = 0;
};

std::unique_ptr<TTranscript> MakeJsonTranscript(std::ostream& out);
