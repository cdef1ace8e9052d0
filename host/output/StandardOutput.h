#pragma once
// Output that did not reach its file is a failure, not a success: a full disk, a closed pipe
// or /dev/full. FlushStandardOutput pushes out what is buffered and raises an Exception that
// says why standard output could not be written, when any write to it failed.
#include <ostream>
#include <string_view>

void FlushStandardOutput(std::ostream& out);
// Writes the text and flushes it as FlushStandardOutput does, naming the cause of a write that
// failed before the flush.
void WriteStandardOutput(std::ostream& out, std::string_view text);
