#pragma once
// The changes between two texts of one file as a unified diff, as `diff -u` and git write one,
// so that a person reads it and `patch -p1` or `git apply` applies it:
//
//   --- a/FILE
//   +++ b/FILE
//   @@ -20,3 +20,6 @@
//    context
//   -old line
//   +new line
//
// Lines end at LF (a CR before it is part of the line, as those tools keep it); a last line
// without one is followed by "\ No newline at end of file". Each hunk has three lines of
// context, and hunks whose context would meet are one. The changed lines are found by a
// shortest edit of the lines between the texts' common first and last lines: a module's save
// changes a few lines of many, so only those few are compared.
#include <string>
#include <string_view>

// Empty when the texts are equal.
std::string UnifiedDiff(const std::string& file, std::string_view before, std::string_view after);
