#pragma once
// The encodings that strings take in form files, to and from the UTF-8 of the form tree: the
// ANSI code page of short and long strings (Windows-1252, the one the environment writes in
// western locales), the UTF-16LE of wide strings, and the UTF-16 code units that a text
// description's #nnn codes name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined become the C1
// controls of the same number, as the system's conversion does, so that no byte is lost.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-16LE code units (two bytes each, count of them) as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes, std::size_t count);

// The UTF-16 code units of a tree's string. A byte that starts no well-formed UTF-8 sequence
// is read as a Windows-1252 character, as a text written in the ANSI code page means it.
std::vector<std::uint16_t> Utf8ToUtf16(std::string_view text);

// Whether every byte is below $80.
bool IsAsciiText(std::string_view text);
