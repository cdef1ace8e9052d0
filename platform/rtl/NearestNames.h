#pragma once
// The names a person most likely meant when a word names nothing known: a command, an option,
// a component or a property typed with a letter wrong, missing, added or two letters swapped.
//
//   NearestNames("chek", {"packages", "inspect", "check"})  // {"check"}
//   "unknown command 'chek'" + DidYouMean({"check"}, "'")    // "...; did you mean 'check'?"
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Edits (a character put in, taken out, replaced, or two neighbours swapped) that turn a into
// b, A to Z counting as a to z, as names of the environment compare.
int EditDistance(std::string_view a, std::string_view b);

// The known names at the smallest distance from word, when that distance is small for the
// word's length (a third of it, at least one edit), else the names that begin with word (of
// three characters or more); at most three, in the order given. None for a word that is itself
// one of the names.
std::vector<std::string> NearestNames(std::string_view word, std::span<const std::string> names);

// "; did you mean A?", "; did you mean A or B?", "; did you mean A, B or C?", each name between
// quote characters (none, or "'"); "" for no names.
std::string DidYouMean(const std::vector<std::string>& names, std::string_view quote = "");
