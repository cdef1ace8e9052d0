#pragma once
// Diagnostics as the workflow commands of a GitHub Actions job, which it shows as annotations
// on the files of a change: a line for each diagnostic and one for each of its notes,
//
//   ::error file=Shop.dfm,line=44,col=5::the problem's text, as its dialog wrote it
//   ::notice file=Shop.dfm,line=38,col=3::the dialog suggests 'Data'
//
// (::warning for a warning), the file relative to the working folder where it lies within it.
// The text is escaped as the commands ask: % as %25, CR as %0D, LF as %0A, and in a property
// also : as %3A and , as %2C; nothing else changes, trailing blanks included.
#include "host/output/Diagnostic.h"
#include "host/output/TextOutput.h"

#include <string>
#include <string_view>
#include <vector>

void WriteGithubAnnotations(TTextOutput& out, const std::vector<TDiagnostic>& diagnostics);

// The escapes, of a command's message (property false) or of a property's value.
std::string GithubEscaped(std::string_view text, bool property);
