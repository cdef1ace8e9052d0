#pragma once
// A caption's accelerator: "&O" shows an underlined O, which the keyboard reaches, and "&&"
// stands for one ampersand. A caption without its accelerator is what a person reads; the
// toolkits draw the underline themselves from the caption as written.
#include <string>
#include <string_view>

// The caption as it reads: each "&" gone that marks the next character, "&&" as one "&"; an
// "&" at the end, which marks nothing, stays.
std::string WithoutAccelerator(std::string_view caption);
