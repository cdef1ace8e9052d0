#pragma once
// What every benchmark program's main does once its own set-up is done: it keeps freed memory
// in the process, then runs the benchmarks the command line selects.
//
// The trees and components the benchmarks build take many times the size of their text. Left
// to itself, glibc decides by the history of the heap whether freed memory goes back to the
// kernel, and the same work then measures once or twice as long from one run to the next, by
// the page faults of memory handed out anew. Kept in the process (as in a designer that has
// opened a module before), the figures are those of the work itself.
int RunBenchmarks(int argc, char** argv);
