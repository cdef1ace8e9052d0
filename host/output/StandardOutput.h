#pragma once
// Output that did not reach its file is a failure, not a success: a full disk, a closed pipe
// or /dev/full. FlushStandardOutput pushes out what is buffered and raises an Exception that
// says why standard output could not be written, when any write to it failed.
#include <ostream>

void FlushStandardOutput(std::ostream& out);
