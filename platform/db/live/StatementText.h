#pragma once
// What the text of a query's statement is, read as SQL without a database: comments, quoted
// strings and identifiers, and PostgreSQL's dollar-quoted strings are skipped, so that a word or
// a semicolon inside them counts for nothing.
//
// ClassifyStatement tells whether the text is one single SELECT, or a WITH whose main
// statement is a SELECT: the only statements whose result a designer may describe. Anything
// else (another statement, more than one, none) is left alone, and Reason says why in a few
// words ("an UPDATE, not a SELECT", "2 statements, not one SELECT", "no statement").
//
// PositionalParameters turns the named parameters of the data-access libraries (:ID, :Name)
// into PostgreSQL's positional ones ($1, $2), the same name (A to Z compared without case) the
// same number, and leaves `::` casts, `:=` and everything quoted as it is.
#include <string>
#include <vector>

struct TStatementClass {
    bool IsSelect = false;
    std::string Reason; // empty for a SELECT
};

TStatementClass ClassifyStatement(const std::string& sql);

struct TPositionalStatement {
    std::string Text;
    std::vector<std::string> Parameters; // in the order of their numbers, each name once
};

TPositionalStatement PositionalParameters(const std::string& sql);
