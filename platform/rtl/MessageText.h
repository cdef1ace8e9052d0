#pragma once
// Text from outside (a module's bytes, a file name, a column name, what a person typed) made
// fit for a message or a JSON document, which take UTF-8 only and, for a message, one line.
//
// Bytes that are no well-formed UTF-8 are taken as the ANSI code page of the files the
// environment writes, Windows-1252, and decoded from it (its five unassigned bytes become the
// control characters of the same number, as Windows decodes them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text with every byte that is not part of a well-formed UTF-8 sequence decoded as
// Windows-1252; valid UTF-8 comes back as it is.
std::string ValidUtf8(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The text in Windows-1252, for a file written in that code page: a character it lacks
// becomes '?', as the system's conversion makes it; a byte that is no UTF-8 stays as it is.
std::string Utf8ToWindows1252(std::string_view text);

// The Windows-1252 byte of a character, or -1 where the code page lacks it.
int Windows1252Byte(std::uint32_t codePoint);

// A part of a message between single quotes: valid UTF-8, control characters shown as #nn,
// and at most maxBytes of the text, cut where a character begins and marked with "...".
std::string QuotedForMessage(std::string_view text, std::size_t maxBytes = 64);

// A whole message as one line: valid UTF-8, each line break a blank, other control
// characters shown as #nn, at most maxBytes long.
std::string OneLineMessage(std::string_view message, std::size_t maxBytes = 2048);

// The length of the well-formed UTF-8 sequence that starts text, or 0 where none does
// (overlong forms, surrogates and code points above U+10FFFF are not well formed).
std::size_t WellFormedUtf8Length(std::string_view text);

// The code point of one well-formed UTF-8 sequence.
std::uint32_t Utf8CodePoint(std::string_view sequence);

// The character Windows-1252 decodes the byte to; an unassigned byte decodes to the control
// character of the same number.
std::uint32_t Windows1252Char(unsigned char c);
