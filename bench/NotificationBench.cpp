// Free notifications when many components refer to one, as data sources to a dataset or
// mappings to a data source: 10,000 to 1,000,000 referring components each ask to be told
// when the one goes, then go themselves (each removing its notification), or stay until the
// one goes and tells them all. Linear time is what a designer needs here: the figures of
// growing counts must grow as the count does (see the fitted complexity).
#include "bench/BenchmarkMain.h"
#include "platform/classes/Component.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<TComponent>> ReferTo(TComponent& one, std::int64_t count) {
    std::vector<std::unique_ptr<TComponent>> referring;
    referring.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        referring.push_back(std::make_unique<TComponent>(nullptr));
        referring.back()->FreeNotification(&one);
    }
    return referring;
}

// The referring components go first, in the order they came, each taking its notification
// back from the one they referred to.
void BM_ReferringComponentsGoFirst(benchmark::State& state) {
    for (auto _ : state) {
        TComponent one(nullptr);
        std::vector<std::unique_ptr<TComponent>> referring = ReferTo(one, state.range(0));
        referring.clear();
        benchmark::DoNotOptimize(&one);
    }
    state.SetComplexityN(state.range(0));
}

// The one they refer to goes first and tells each of them.
void BM_ReferredComponentGoesFirst(benchmark::State& state) {
    for (auto _ : state) {
        auto one = std::make_unique<TComponent>(nullptr);
        std::vector<std::unique_ptr<TComponent>> referring = ReferTo(*one, state.range(0));
        one.reset();
        benchmark::DoNotOptimize(referring.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_ReferringComponentsGoFirst)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReferredComponentGoesFirst)
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
