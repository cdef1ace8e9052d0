#include "host/output/SecretValues.h"

#include "platform/rtl/Strings.h"

namespace {

std::string_view TrimmedView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The content of one string literal with every NAME=VALUE pair of a secret's name masked. Pairs
// are separated by ';' (a connection string) or stand alone (a line of a list); a value in double
// quotes may hold a ';' of its own.
std::string MaskPairs(std::string_view content) {
    std::string shown;
    std::size_t at = 0;
    for (;;) {
        std::size_t end = at;
        bool quoted = false;
        while (end < content.size() && (quoted || content[end] != ';')) {
            quoted = content[end] == '"' ? !quoted : quoted;
            ++end;
        }
        const std::string_view pair = content.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsSecretName(TrimmedView(pair.substr(0, equals))))
            shown.append(pair.substr(0, equals + 1)).append("***");
        else
            shown.append(pair);
        if (end == content.size())
            return shown;
        shown.push_back(';');
        at = end + 1;
    }
}

} // namespace

bool IsSecretName(std::string_view name) {
    return EndsText(name, "password") || EndsText(name, "passwd") || EndsText(name, "pwd");
}

std::string ShownKeptValue(std::string_view property, std::string_view text) {
    std::string storage;
    return std::string(ShownKeptValue(property, text, storage));
}

std::string_view ShownKeptValue(std::string_view property, std::string_view text, std::string& storage) {
    const std::size_t dot = property.rfind('.');
    const std::string_view last = dot == std::string_view::npos ? property : property.substr(dot + 1);
    if (IsSecretName(last))
        return "***";
    // Only a NAME=VALUE pair inside a string literal is masked.
    if (text.find('\'') == std::string_view::npos || text.find('=') == std::string_view::npos)
        return text;
    // Each string literal of the text ('...' with '' for a quote; #nn and + joins pass as they
    // are) is masked on its own, so that the shown text keeps the layout it was written in.
    std::string shown;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '\'') {
            shown.push_back(text[at++]);
            continue;
        }
        std::string content;
        std::size_t end = at + 1;
        while (end < text.size()) {
            if (text[end] == '\'' && end + 1 < text.size() && text[end + 1] == '\'') {
                content.push_back('\'');
                end += 2;
            } else if (text[end] == '\'') {
                break;
            } else {
                content.push_back(text[end++]);
            }
        }
        const std::string masked = MaskPairs(content);
        if (masked == content) {
            shown.append(text.substr(at, end + 1 - at));
        } else {
            shown.push_back('\'');
            for (char c : masked) {
                shown.push_back(c);
                if (c == '\'')
                    shown.push_back('\'');
            }
            shown.push_back('\'');
        }
        at = end + 1;
    }
    storage = std::move(shown);
    return storage;
}
