// The script reader on any bytes. Its outcomes are a list of actions or an EParserError with a
// place; any other exception escapes and counts as a finding. The actions it gives, written
// out again one a line, read back as the same actions.
#include "fuzz/FuzzCheck.h"
#include "host/dialog/Script.h"
#include "platform/forms/ParserError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* VerbName(TScriptVerb verb) {
    switch (verb) {
    case TScriptVerb::Type:
        return "type";
    case TScriptVerb::Pick:
        return "pick";
    case TScriptVerb::Click:
        return "click";
    case TScriptVerb::Key:
        return "key";
    case TScriptVerb::Answer:
        return "answer";
    case TScriptVerb::Close:
        return "close";
    case TScriptVerb::Dump:
        return "dump";
    }
    return "";
}

// Each line ends with CR LF, so that a text ending in CR keeps it: the reader takes one CR off
// before a line feed.
std::string WriteScript(const std::vector<TScriptAction>& actions) {
    std::string out;
    for (const TScriptAction& action : actions) {
        out += VerbName(action.Verb);
        if (!action.Name.empty())
            out += " " + action.Name;
        if (action.Verb == TScriptVerb::Type || action.Verb == TScriptVerb::Pick)
            out += " " + action.Text;
        out += "\r\n";
    }
    return out;
}

bool SameActions(const std::vector<TScriptAction>& a, const std::vector<TScriptAction>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Verb != b[i].Verb || a[i].Name != b[i].Name || a[i].Text != b[i].Text || a[i].Answer != b[i].Answer)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<TScriptAction> actions;
    try {
        actions = ParseScript(text, "fuzz.script");
    } catch (const EParserError& e) {
        FuzzCheck(e.Line >= 1 && e.Column >= 1, "an error's place counts from 1");
        FuzzCheck(!e.Reason.empty(), "an error says why");
        return 0;
    }
    int previousLine = 0;
    for (const TScriptAction& action : actions) {
        FuzzCheck(action.Line > previousLine, "actions come in the order of their lines");
        previousLine = action.Line;
    }
    try {
        FuzzCheck(SameActions(ParseScript(WriteScript(actions), "written.script"), actions),
                  "the actions written out read back as the same actions");
    } catch (const EParserError&) {
        FuzzCheck(false, "the actions written out read back");
    }
    return 0;
}
