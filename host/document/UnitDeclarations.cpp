#include "host/document/UnitDeclarations.h"

#include "platform/classes/TypeInfo.h"

#include <initializer_list>

namespace {

struct TToken {
    std::string Text; // an identifier, or one character of punctuation
    bool Identifier = false;
    int Line = 0;
    std::size_t Offset = 0; // of its first byte in the text
};

bool IdentStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IdentPart(unsigned char c) { return IdentStart(c) || (c >= '0' && c <= '9'); }

// The identifiers and punctuation of the text, without comments, directives, strings and numbers.
std::vector<TToken> Tokenize(std::string_view s) {
    std::vector<TToken> tokens;
    int line = 1;
    std::size_t i = 0;
    auto skipUntil = [&](std::string_view end) {
        while (i < s.size() && s.substr(i, end.size()) != end) {
            line += s[i] == '\n';
            ++i;
        }
        i = i + end.size() > s.size() ? s.size() : i + end.size();
    };
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '{') {
            ++i;
            skipUntil("}");
        } else if (c == '(' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            skipUntil("*)");
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '\'') {
            // A quote inside a string is doubled: two strings in a row, skipped alike.
            ++i;
            while (i < s.size() && s[i] != '\'' && s[i] != '\n')
                ++i;
            if (i < s.size() && s[i] == '\'')
                ++i;
        } else if (IdentStart(c)) {
            const std::size_t start = i;
            while (i < s.size() && IdentPart(static_cast<unsigned char>(s[i])))
                ++i;
            tokens.push_back({std::string(s.substr(start, i - start)), true, line, start});
        } else if ((c >= '0' && c <= '9') || c == '#' || c == '$') {
            ++i;
            while (i < s.size() && IdentPart(static_cast<unsigned char>(s[i])))
                ++i;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else {
            tokens.push_back({std::string(1, static_cast<char>(c)), false, line, i});
            ++i;
        }
    }
    return tokens;
}

bool Is(const std::vector<TToken>& t, std::size_t i, const char* text) {
    return i < t.size() && SameText(t[i].Text, text);
}

bool AnyOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (SameText(word, w))
            return true;
    return false;
}

} // namespace

std::vector<TClassDeclaration> ReadClassDeclarations(std::string_view text, const std::string& unitPath) {
    const std::vector<TToken> t = Tokenize(text);
    std::vector<TClassDeclaration> declarations;
    bool inType = false;
    int depth = 0;  // the class and record bodies open at this point
    int parens = 0; // the parentheses open (parameter lists of procedural types)
    for (std::size_t i = 0; i < t.size(); ++i) {
        const TToken& token = t[i];
        const bool afterEquals = i > 0 && t[i - 1].Text == "=";
        const bool afterColon = i > 0 && t[i - 1].Text == ":";
        if (!token.Identifier) {
            if (inType && token.Text == "(")
                ++parens;
            else if (inType && token.Text == ")" && parens > 0)
                --parens;
            continue;
        }
        // `type` opens a section, except in an alias (`TName = type Integer`).
        if (SameText(token.Text, "type") && !afterEquals) {
            inType = true;
            depth = 0;
            parens = 0;
            continue;
        }
        if (!inType)
            continue;
        // A procedural type (`TOnItem = procedure(Sender: TObject) of object`) stays in the section.
        const bool partOfType = afterEquals || afterColon || (i > 0 && SameText(t[i - 1].Text, "to"));
        if (depth == 0 && parens == 0 && !partOfType &&
            AnyOf(token.Text,
                  {"var", "const", "resourcestring", "threadvar", "implementation", "initialization", "finalization",
                   "begin", "procedure", "function", "constructor", "destructor", "exports", "label", "operator"})) {
            inType = false;
            continue;
        }
        if (SameText(token.Text, "end")) {
            if (depth > 0)
                --depth;
            continue;
        }
        const bool packed = i > 0 && SameText(t[i - 1].Text, "packed");
        if ((afterEquals || afterColon || packed) && AnyOf(token.Text, {"record", "object"})) {
            ++depth;
            continue;
        }
        if (!afterEquals || !AnyOf(token.Text, {"class", "interface", "dispinterface"}))
            continue;
        // `class;` declares ahead and `class of` is a class reference: neither has a body.
        if (Is(t, i + 1, ";") || Is(t, i + 1, "of"))
            continue;
        std::size_t next = i + 1;
        while (Is(t, next, "abstract") || Is(t, next, "sealed"))
            ++next;
        if (Is(t, next, "(")) {
            // The parent is the first name in the parentheses, qualified or not.
            std::size_t k = next + 1;
            std::string parent;
            while (k < t.size() && t[k].Identifier) {
                parent = t[k].Text;
                if (!Is(t, k + 1, "."))
                    break;
                k += 2;
            }
            if (depth == 0 && SameText(token.Text, "class") && i >= 2 && t[i - 2].Identifier && !parent.empty())
                declarations.push_back({t[i - 2].Text, parent, unitPath, t[i - 2].Line});
            while (k < t.size() && t[k].Text != ")")
                ++k;
            next = k + 1;
            i = k; // the parentheses are passed over here, not counted
        }
        // `TName = class(TParent);` is a whole declaration without a body.
        if (!Is(t, next, ";"))
            ++depth;
    }
    return declarations;
}

std::optional<std::size_t> FindClassField(std::string_view text, std::string_view className, std::string_view field) {
    const std::vector<TToken> t = Tokenize(text);
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (!t[i].Identifier || !SameText(t[i].Text, className) || t[i + 1].Text != "=" || !Is(t, i + 2, "class"))
            continue;
        std::size_t k = i + 3;
        if (Is(t, k, ";"))
            continue; // declared ahead: the body is further on
        if (Is(t, k, "(")) {
            while (k < t.size() && t[k].Text != ")")
                ++k;
            ++k;
        }
        // The body's own declarations, up to its `end`: a field is a name that starts a
        // declaration (after the header, a `;`, a visibility or another name of its list) and
        // is followed by its type or the next name of the list.
        int depth = 0;
        for (; k < t.size(); ++k) {
            const TToken& token = t[k];
            if (token.Identifier && AnyOf(token.Text, {"record", "class", "interface"}) && k > 0 &&
                (t[k - 1].Text == ":" || t[k - 1].Text == "=")) {
                ++depth;
                continue;
            }
            if (token.Identifier && SameText(token.Text, "end")) {
                if (depth == 0)
                    break;
                --depth;
                continue;
            }
            if (depth != 0 || !token.Identifier || !SameText(token.Text, field))
                continue;
            const std::string& before = t[k - 1].Text;
            const bool starts = before == ";" || before == ")" || before == "," || k - 1 == i + 2 ||
                                AnyOf(before, {"published", "public", "private", "protected", "strict"});
            if (starts && (Is(t, k + 1, ":") || Is(t, k + 1, ",")))
                return token.Offset;
        }
        return std::nullopt;
    }
    return std::nullopt;
}
