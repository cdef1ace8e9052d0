#pragma once
// The error that ends a run, on standard output in the form the output was asked in, beside the
// one line on stderr, so that a tool that reads the output learns of it there: with --format
// json a document {"error": {...}} (for edit, whose transcript is JSON Lines, a last line
// {"event": "error", ...}); with sarif a log whose one result is the error; with github its
// annotation line. Nothing for text, or when no format was asked for. It never raises.
#include "host/commands/CommandLine.h"

#include <exception>
#include <ostream>

void WriteErrorAsAsked(const THostOptions& options, const std::exception& error, std::ostream& out);
