#include "platform/rtl/TextPosition.h"

#include "platform/rtl/MessageText.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool StartsWithByteOrderMark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF"); }

int Clamped(std::size_t value) { return value > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(value); }

} // namespace

std::size_t CharactersBetween(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t characters = 0;
    for (std::size_t i = from; i < to; ++characters) {
        const std::size_t length =
            static_cast<unsigned char>(text[i]) < 0x80 ? 1 : WellFormedUtf8Length(text.substr(i));
        i += length == 0 ? 1 : length;
    }
    return characters;
}

std::size_t LineEndFrom(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == '\n' || text[i] == '\r')
            return i;
    return text.size();
}

TTextPosition TextPositionAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t start = StartsWithByteOrderMark(text) && offset >= 3 ? 3 : 0;
    for (std::size_t i = start; i < offset; ++i)
        if ((text[i] == '\n' || text[i] == '\r') && IsLineStart(text, i + 1)) {
            ++line;
            start = i + 1;
        }
    return {Clamped(line), Clamped(CharactersBetween(text, start, offset) + 1)};
}
