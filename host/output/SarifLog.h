#pragma once
// Diagnostics as a SARIF 2.1.0 log, for code-review tools and editors: one run; its tool
// brelt-designer with its version and every rule it has (DiagnosticRules.h), each with its text;
// a result for each diagnostic with its rule, level, message, file (a URI relative to the
// working folder, %SRCROOT%, or an absolute file:// URI) and region (line and column, or the
// byte of a binary file), its notes as related locations.
#include "host/output/Diagnostic.h"

#include <ostream>
#include <vector>

void WriteSarifLog(std::ostream& out, const std::vector<TDiagnostic>& diagnostics);
