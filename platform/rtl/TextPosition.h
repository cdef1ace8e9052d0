#pragma once
// Where a byte of a text stands as a person counts it, the one rule of every place a message
// names: lines and columns from 1; CR, LF and CR LF each end one line; a column counts
// characters, a well-formed UTF-8 sequence being one and any other byte one (as Windows-1252,
// the code page of the files the environment writes, decodes it); a UTF-8 byte-order mark at
// the start is no character.
//
//   TTextPosition at = TextPositionAt(text, offset);   // at.Line, at.Column
#include <cstddef>
#include <string_view>

struct TTextPosition {
    int Line = 1;
    int Column = 1;
};

// The line and column of the byte at offset (the end of the text for an offset beyond it).
TTextPosition TextPositionAt(std::string_view text, std::size_t offset);

// The characters of text[from, to), to within the line: how far a column moves across them.
std::size_t CharactersBetween(std::string_view text, std::size_t from, std::size_t to);

// Whether a line starts at offset: the text's first byte, or the byte after a line end.
inline bool IsLineStart(std::string_view text, std::size_t offset) {
    if (offset == 0)
        return true;
    const char before = text[offset - 1];
    return before == '\n' || (before == '\r' && (offset == text.size() || text[offset] != '\n'));
}

// The end of the line that holds from: the offset of its CR or LF, or the text's size.
std::size_t LineEndFrom(std::string_view text, std::size_t from);
// Where the next line starts after the line end at end (past CR LF as one).
inline std::size_t AfterLineEnd(std::string_view text, std::size_t end) {
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        return end + 2;
    return end + 1;
}
