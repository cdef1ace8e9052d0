#pragma once
// The conventions a text description's own values show, so that a value written into it (an
// edit saved) is written as the file writes its others: what its strings do with characters
// beyond ASCII (#nnn codes, as the environment writes them, or UTF-8 as it is, or the ANSI
// code page of a text that is no UTF-8) and with a quote (#39 or ''), whether its long strings
// are split over lines joined by +, whether its floats have the environment's eighteen decimals
// or the short general form, and whether its lists, binary values and collections end as
// Lazarus ends them. What the text does not show is written as the plain style writes it
// (FormWriter.h): UTF-8, '', floats in their shortest form, nothing split.
//
// The text is read as a lexer reads it, up to the point where every convention has shown
// itself, once: a convention is the first of its kind the text shows.
#include "platform/forms/FormWriter.h"

#include <string_view>

TFormTextStyle ConventionsOfText(std::string_view text);
