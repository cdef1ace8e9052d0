#pragma once
// A value the module keeps as written, as the Inspector shows it to be read: a string without
// its quotes and with its control characters decoded, a list of strings as its lines, and
// anything else (numbers, identifiers, sets, collections) as written. The cell has one line
// (the lines of a list stand apart by " ¶ "); the whole text has the list's lines one a line.
// A text that does not read as a value (a masked secret, "***") stays as it is.
#include <string>
#include <string_view>

struct TKeptValueText {
    std::string Cell;
    std::string Whole;
};

TKeptValueText ReadableKeptValue(std::string_view written);
