#pragma once
// A problem a command reports: how grave it is, what kind of problem it is, where, its text,
// and the notes that go with it, each at a place of its own (a suggestion at the value's line,
// a dataset's cause at the dataset's). Every output format writes the same list: the text as
// compilers write theirs (Place.h), JSON, a SARIF log (SarifLog.h) and CI annotations
// (GithubAnnotations.h).
#include "host/output/Place.h"
#include "host/output/TextOutput.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>
#include <vector>

struct TNote {
    TPlace Place;
    std::string Text;
};

struct TDiagnostic {
    TSeverity Severity = TSeverity::Error;
    std::string Rule; // the kind of problem, one of DiagnosticRules()
    TPlace Place;     // File empty: at no place
    std::string Text; // exactly as the one who found it wrote it, trailing blanks kept
    std::vector<TNote> Notes;
    std::string Property; // the property it is about (COMPONENT.PROPERTY), if any
};

// The error that ended a run, as a diagnostic: at its place (NotReadRule), or at none
// (FailureRule).
TDiagnostic DiagnosticOfError(const std::exception& error);

// The diagnostic's line, then a line for each of its notes.
void WriteDiagnosticText(TTextOutput& out, const TDiagnostic& diagnostic, bool colour);

// As a JSON object: "severity", "rule", "property" (when it names one), "file", "line" and
// "column" (or "byte"), "text", and
// "notes" (each with its place and text) when it has any; a place's members only where it has
// one.
nlohmann::ordered_json DiagnosticJson(const TDiagnostic& diagnostic);
