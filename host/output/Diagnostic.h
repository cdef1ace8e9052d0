#pragma once
// A problem a command reports: how grave it is, what kind of problem it is, where, its text,
// and the notes that go with it, each at a place of its own (a suggestion at the value's line,
// a dataset's cause at the dataset's). Every output format writes the same list: the text as
// compilers write theirs (Place.h), and the formats for tools.
#include "host/output/Place.h"
#include "host/output/TextOutput.h"

#include <string>
#include <vector>

struct TNote {
    TPlace Place;
    std::string Text;
};

struct TDiagnostic {
    TSeverity Severity = TSeverity::Error;
    std::string Rule; // the kind of problem, one of DiagnosticRules()
    TPlace Place;
    std::string Text; // exactly as the one who found it wrote it, trailing blanks kept
    std::vector<TNote> Notes;
};

// The diagnostic's line, then a line for each of its notes.
void WriteDiagnosticText(TTextOutput& out, const TDiagnostic& diagnostic, bool colour);
