/*
 * Tunes the allocator before the library reads its flags, and returns 1 without running a
 * benchmark when an argument stays unrecognised.
 */
#include "bench/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

int RunBenchmarks(int argc, char** argv) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most glibc allows
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
