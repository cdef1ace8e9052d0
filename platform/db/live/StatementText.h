#pragma once
// What the text of a query's statement is, read as SQL without a database: comments, quoted
// strings and identifiers, and PostgreSQL's dollar-quoted strings are skipped, so that a word or
// a semicolon inside them counts for nothing. The MySQL dialect reads the text as MySQL and
// MariaDB do: backslash escapes in every string, # and "-- " comments, no dollar quotes, and the
// comments that the server runs (/*! ... */, /*M! ... */) read as the statement they hold.
//
// ClassifyStatement tells whether the text is one single SELECT, or a WITH whose main
// statement is a SELECT, that only reads: the only statements whose result a designer may
// describe. Anything else (another statement, more than one, none, a SELECT ... INTO) is left
// alone, and Reason says why in a few words ("an UPDATE, not a SELECT", "2 statements, not one
// SELECT", "no statement").
//
// PositionalParameters turns the named parameters of the data-access libraries (:ID, :Name)
// into positional ones, and leaves `::` casts, `:=` and everything quoted as it is: Numbered
// gives PostgreSQL's ($1, $2), the same name (A to Z compared without case) the same number;
// Question gives a ? for each, as MySQL and Firebird write them.
#include <string>
#include <vector>

enum class TSqlDialect { Standard, MySQL };

struct TStatementClass {
    bool IsSelect = false;
    std::string Reason; // empty for a SELECT
};

TStatementClass ClassifyStatement(const std::string& sql, TSqlDialect dialect = TSqlDialect::Standard);

enum class TParameterMarks { Numbered, Question };

struct TPositionalStatement {
    std::string Text;
    // Numbered: in the order of their numbers, each name once; Question: one for each mark.
    std::vector<std::string> Parameters;
};

TPositionalStatement PositionalParameters(const std::string& sql, TParameterMarks marks = TParameterMarks::Numbered,
                                          TSqlDialect dialect = TSqlDialect::Standard);
