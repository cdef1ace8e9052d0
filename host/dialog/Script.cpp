#include "host/dialog/Script.h"

#include "platform/forms/ParserError.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/TextPosition.h"
#include "platform/vcl/memory/MemoryDriver.h"

namespace {

// No person types a line this long; a longer one is a damaged file, not a script.
constexpr std::size_t MaxLineLength = 64 * 1024;

struct TLineReader {
    std::string_view Line;
    std::size_t At = 0;
    std::size_t WordAt = 0; // where the last word read starts

    void SkipBlanks() {
        while (At < Line.size() && (Line[At] == ' ' || Line[At] == '\t'))
            ++At;
    }
    // The next word, or "" at the end.
    std::string Word() {
        SkipBlanks();
        std::size_t start = At;
        WordAt = start;
        while (At < Line.size() && Line[At] != ' ' && Line[At] != '\t')
            ++At;
        return std::string(Line.substr(start, At - start));
    }
    // The rest of the line after one separating blank, kept as it is.
    std::string Rest() {
        if (At < Line.size() && (Line[At] == ' ' || Line[At] == '\t'))
            ++At;
        return std::string(Line.substr(At));
    }
    int Column() const { return ColumnAt(At); }
    int WordColumn() const { return ColumnAt(WordAt); }
    int ColumnAt(std::size_t at) const { return static_cast<int>(CharactersBetween(Line, 0, at)) + 1; }
};

} // namespace

bool ButtonFromName(const std::string& name, TMsgDlgBtn& button) {
    static const std::pair<const char*, TMsgDlgBtn> names[] = {
        {"Yes", mbYes},     {"No", mbNo},         {"OK", mbOK},   {"Cancel", mbCancel},   {"Abort", mbAbort},
        {"Retry", mbRetry}, {"Ignore", mbIgnore}, {"All", mbAll}, {"NoToAll", mbNoToAll}, {"YesToAll", mbYesToAll},
        {"Help", mbHelp},   {"Close", mbClose},
    };
    std::string_view plain = name;
    if (plain.size() >= 2 && SameText(plain.substr(0, 2), "mb"))
        plain = plain.substr(2);
    for (const auto& [text, value] : names)
        if (SameText(text, plain)) {
            button = value;
            return true;
        }
    return false;
}

std::vector<TScriptAction> ParseScript(std::string_view text, const std::string& fileName) {
    // A byte-order mark may start a script saved as UTF-8, as it may start a module.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<TScriptAction> actions;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // CR, LF and CR LF each end a line, as they do in a module.
        const std::size_t end = LineEndFrom(text, start);
        const std::string_view line = text.substr(start, end - start);
        start = AfterLineEnd(text, end);
        ++lineNumber;
        if (line.size() > MaxLineLength)
            throw EParserError(fileName, lineNumber, 1, "line longer than 65536 bytes");

        TLineReader reader{line};
        reader.SkipBlanks();
        if (reader.At == line.size() || line[reader.At] == '#')
            continue;
        const int verbColumn = reader.Column();
        const std::string verb = reader.Word();
        auto fail = [&](const std::string& reason) -> EParserError {
            return EParserError(fileName, lineNumber, reader.Column(), reason);
        };
        auto needWord = [&](const char* what) {
            std::string word = reader.Word();
            if (word.empty())
                throw fail(std::string("expected ") + what + " after '" + verb + "'");
            return word;
        };
        auto noMore = [&] {
            std::string extra = reader.Word();
            if (!extra.empty())
                throw EParserError(fileName, lineNumber, reader.WordColumn(),
                                   "unexpected " + QuotedForMessage(extra) + " after '" + verb + "'");
        };

        TScriptAction action;
        action.Line = lineNumber;
        action.Column = verbColumn;
        if (verb == "type") {
            action.Verb = TScriptVerb::Type;
            action.Name = needWord("a control name");
            // What a person types are characters: bytes of a script that are no UTF-8 are those
            // of the ANSI code page.
            action.Text = ValidUtf8(reader.Rest());
        } else if (verb == "pick") {
            action.Verb = TScriptVerb::Pick;
            action.Name = needWord("a control name");
            reader.SkipBlanks();
            action.Text = std::string(line.substr(reader.At));
            if (action.Text.empty())
                throw fail("expected an entry after the control name");
        } else if (verb == "click") {
            action.Verb = TScriptVerb::Click;
            reader.SkipBlanks();
            action.Name = Trim(std::string(line.substr(reader.At)));
            if (action.Name.empty())
                throw fail("expected a button after 'click'");
        } else if (verb == "key") {
            action.Verb = TScriptVerb::Key;
            action.Name = needWord("a key");
            try {
                KeyFromName(action.Name);
            } catch (const Exception&) {
                throw EParserError(fileName, lineNumber, reader.WordColumn(),
                                   "unknown key " + QuotedForMessage(action.Name) +
                                       " (Tab, Shift+Tab, Escape or Enter)");
            }
            noMore();
        } else if (verb == "answer") {
            action.Verb = TScriptVerb::Answer;
            action.Name = needWord("a button");
            if (!ButtonFromName(action.Name, action.Answer) || action.Answer == mbHelp)
                throw EParserError(fileName, lineNumber, reader.WordColumn(),
                                   "unknown answer " + QuotedForMessage(action.Name) + " (Yes, No, OK, Cancel, ...)");
            noMore();
        } else if (verb == "close") {
            action.Verb = TScriptVerb::Close;
            noMore();
        } else if (verb == "dump") {
            action.Verb = TScriptVerb::Dump;
            noMore();
        } else {
            throw EParserError(fileName, lineNumber, verbColumn,
                               "unknown action " + QuotedForMessage(verb) +
                                   " (type, pick, click, key, answer, close or dump)");
        }
        actions.push_back(std::move(action));
    }
    return actions;
}
