#pragma once
// The kinds of problem the commands report, each with its text: what a SARIF log lists as its
// tool's rules, and what a diagnostic names as its Rule. An id is stable once published; a new
// kind of problem gets a row of its own.
#include "host/output/Place.h"

#include <span>
#include <string_view>

struct TDiagnosticRule {
    const char* Id;
    TSeverity Level; // the severity a problem of the kind has
    const char* Text;
};

std::span<const TDiagnosticRule> DiagnosticRules();
// The rule of that id, or null.
const TDiagnosticRule* FindDiagnosticRule(std::string_view id);

// The rules of problems that are errors of the run itself: at a place (a module that cannot be
// read), and at none.
inline constexpr const char* NotReadRule = "not-read";
inline constexpr const char* FailureRule = "failure";
