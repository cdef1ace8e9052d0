#include "host/dialog/Transcript.h"

#include "host/dialog/DialogState.h"
#include "host/output/JsonOutput.h"
#include "platform/vcl/MessageDialog.h"

namespace {

class TJsonTranscript : public TTranscript {
public:
    explicit TJsonTranscript(std::ostream& out) : FOut(out) {}

    void State(TCustomForm& form, const TWinControl* focused) override {
        FOut << JsonText(DialogStateJson(form, focused)) << "\n";
    }

    void Message(const TMessageDialogRecord& record, const std::string& answer) override {
        nlohmann::ordered_json event;
        event["event"] = "message";
        event["type"] = MsgDlgTypeToString(record.Type);
        event["buttons"] = MsgDlgButtonNames(record.Buttons);
        event["text"] = record.Text;
        event["answer"] = answer;
        FOut << JsonText(std::move(event)) << "\n";
    }

    void Closed(bool modified) override {
        nlohmann::ordered_json closed;
        closed["event"] = "closed";
        closed["modified"] = modified;
        FOut << JsonText(std::move(closed)) << "\n";
    }

    // The closed event says whether the dialog wrote the property; only a write that left every
    // value as it was (OK pressed without a change) needs a line more.
    void Saved(bool modified, std::size_t changes, const std::string&) override {
        if (modified && changes == 0)
            FOut << JsonText({{"event", "unchanged"}}) << "\n";
    }

private:
    std::ostream& FOut;
};

} // namespace

std::unique_ptr<TTranscript> MakeJsonTranscript(std::ostream& out) { return std::make_unique<TJsonTranscript>(out); }
