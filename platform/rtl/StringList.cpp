#include "platform/rtl/StringList.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

const std::string& TStrings::operator[](int index) const {
    CheckIndex(index, false);
    return Lines[static_cast<size_t>(index)];
}

void TStrings::Put(int index, std::string value) {
    CheckIndex(index, false);
    Lines[static_cast<size_t>(index)] = std::move(value);
    Changed();
}

int TStrings::Add(std::string value) {
    Lines.push_back(std::move(value));
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, std::string value) {
    CheckIndex(index, true);
    Lines.insert(Lines.begin() + index, std::move(value));
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, false);
    Lines.erase(Lines.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (Lines.empty())
        return;
    Lines.clear();
    Changed();
}

void TStrings::Assign(const TStrings& source) {
    if (&source == this)
        return;
    Lines = source.Lines;
    Changed();
}

void TStrings::AddStrings(const TStrings& source) {
    std::vector<std::string> copy = source.Lines; // source may be this list
    Lines.insert(Lines.end(), copy.begin(), copy.end());
    Changed();
}

int TStrings::IndexOf(const std::string& value) const {
    for (size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i] == value)
            return static_cast<int>(i);
    return -1;
}

std::string TStrings::Text() const {
    std::string text;
    for (const auto& line : Lines) {
        text += line;
        text += '\n';
    }
    return text;
}

void TStrings::SetText(const std::string& text) {
    Lines.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        Lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    Changed();
}

void TStrings::Changed() {
    if (OnChange)
        OnChange();
}

void TStrings::CheckIndex(int index, bool allowEnd) const {
    int limit = allowEnd ? Count() : Count() - 1;
    if (index < 0 || index > limit)
        throw EListError(Format("List index out of bounds (%d)", {index}));
}
