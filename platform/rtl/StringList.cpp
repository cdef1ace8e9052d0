#include "platform/rtl/StringList.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Strings.h"

const std::vector<std::string>& TStrings::NoLines() {
    static const std::vector<std::string> none;
    return none;
}

std::vector<std::string>& TStrings::Lines() {
    // A use count above 1 means another list still holds this vector, so it is copied before the
    // caller writes to it.
    if (!FLines)
        FLines = std::make_shared<std::vector<std::string>>();
    else if (FLines.use_count() > 1)
        FLines = std::make_shared<std::vector<std::string>>(*FLines);
    return *FLines;
}

const std::string& TStrings::operator[](int index) const {
    CheckIndex(index, false);
    return Values()[static_cast<size_t>(index)];
}

void TStrings::Put(int index, std::string value) {
    CheckIndex(index, false);
    Lines()[static_cast<size_t>(index)] = std::move(value);
    Changed();
}

void TStrings::SetCapacity(int capacity) {
    if (capacity > Count())
        Lines().reserve(static_cast<size_t>(capacity));
}

int TStrings::Add(std::string value) {
    Lines().push_back(std::move(value));
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, std::string value) {
    CheckIndex(index, true);
    std::vector<std::string>& lines = Lines();
    lines.insert(lines.begin() + index, std::move(value));
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index, false);
    std::vector<std::string>& lines = Lines();
    lines.erase(lines.begin() + index);
    Changed();
}

void TStrings::Clear() {
    if (Values().empty())
        return;
    FLines.reset();
    Changed();
}

void TStrings::Assign(const TStrings& source) {
    if (&source == this)
        return;
    // Shares the pointer, so the cost does not grow with the number of lines; OnChange stays this
    // list's own.
    FLines = source.FLines;
    Changed();
}

void TStrings::SetValues(std::vector<std::string> lines) {
    FLines = lines.empty() ? nullptr : std::make_shared<std::vector<std::string>>(std::move(lines));
    Changed();
}

int TStrings::IndexOf(const std::string& value) const {
    const std::vector<std::string>& lines = Values();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == value)
            return static_cast<int>(i);
    return -1;
}

std::string TStrings::Text() const {
    std::string text;
    for (const auto& line : Values()) {
        text += line;
        text += '\n';
    }
    return text;
}

void TStrings::SetText(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = end + 1;
    }
    SetValues(std::move(lines));
}

void TStrings::Changed() {
    if (OnChange)
        OnChange();
}

void TStrings::CheckIndex(int index, bool allowEnd) const {
    // On an empty list the limit is -1, or 0 with allowEnd, so inserting at 0 passes while reading
    // at 0 raises.
    int limit = allowEnd ? Count() : Count() - 1;
    if (index < 0 || index > limit)
        throw EListError(Format("List index out of bounds (%d)", {index}));
}
