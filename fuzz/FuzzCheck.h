#pragma once
// What a fuzz target does when a reader breaks a promise that holds for every input (a span
// outside the text, a tree that reads back otherwise): it names the promise on stderr and
// aborts, so that libFuzzer keeps the input as a crash and a person can tell what went wrong.
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}
