#pragma once
// Every message that names a place in a file is written here, one way, as compilers write
// theirs, so that editors' problem matchers and build logs lead to the line:
//
//   FILE:LINE:COLUMN: error|warning|note: TEXT
//
// Lines and columns count from 1, a column in characters, CR, LF and CR LF each ending a line
// (platform/rtl/TextPosition.h). A binary form file has no lines: a place in one is a byte,
// written "FILE: error: at byte N: TEXT"; its problems are placed in the text that
// `convert --to text` writes for it. A place without a line is the file as a whole:
// "FILE: error: TEXT". The text is kept exactly as it is given, trailing blanks and all.
//
// With colour (a terminal that allows it, UseColour), the place is bold and the severity in
// the colours compilers use: errors red, warnings magenta, notes cyan.
#include "platform/rtl/PlacedError.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

enum class TSeverity { Error, Warning, Note };

// "error", "warning" or "note".
const char* SeverityName(TSeverity severity);

struct TPlace {
    std::string File;
    int Line = 0; // from 1; 0 for the file as a whole, or for a byte of it
    int Column = 0;
    std::optional<std::size_t> Byte; // a byte of a file without lines
};

// The name a script read from standard input goes by in its places.
inline constexpr const char* StandardInputName = "<stdin>";
// Whether the place is in a file that a tool could open: not at no place, not on standard input.
inline bool NamesAFile(const TPlace& place) { return !place.File.empty() && place.File != StandardInputName; }

// Where the error was raised.
TPlace PlaceOf(const EPlacedError& error);

// "FILE:LINE:COLUMN", or "FILE" for a place without a line.
std::string PlaceText(const TPlace& place);

// The text as the place asks it to be read: after "at byte N: " for a byte of a file.
std::string TextAt(const TPlace& place, std::string_view text);

// The whole line, without its line break.
std::string PlacedMessage(const TPlace& place, TSeverity severity, std::string_view text, bool colour = false);

// An error's text for a sentence or a window, its place written as every place is: "FILE:LINE:
// COLUMN: REASON" for an error at a place, the message as it stands for any other.
std::string ErrorText(const std::exception& error);
// The same of an error kept (empty for none).
std::string ErrorText(const std::exception_ptr& error);

// Whether output to the file descriptor is coloured: it is a terminal, and NO_COLOR is not set
// (or set empty), as https://no-color.org asks.
bool UseColour(int fd);
// The same for a stream: standard output and standard error as their descriptors say, any
// other stream (a string, a file) never.
bool UseColour(const std::ostream& out);
