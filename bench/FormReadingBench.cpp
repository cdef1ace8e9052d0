// Reading form descriptions: the lexer alone and the whole reader (lexer and parser, the tree
// built), in bytes a second, on object-dense text and on text dominated by binary data, at
// sizes from 64 KiB to 16 MiB.
#include "bench/GeneratedModules.h"
#include "platform/classes/FormLexer.h"
#include "platform/classes/FormParser.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>

namespace {

// Generated once per kind and size, outside the timed loops.
const std::string& Module(bool binary, std::size_t bytes) {
    static std::map<std::pair<bool, std::size_t>, std::string> cache;
    auto [it, added] = cache.try_emplace({binary, bytes});
    if (added)
        it->second = binary ? BinaryDataModule(bytes) : ObjectDenseModule(bytes);
    return it->second;
}

void Lex(benchmark::State& state, bool binary) {
    const std::string& text = Module(binary, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TFormLexer lexer(text, "bench.dfm");
        TFormToken token;
        std::size_t tokens = 0;
        do {
            lexer.Next(token);
            ++tokens;
        } while (token.Kind != TFormTokenKind::EndOfFile);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void Parse(benchmark::State& state, bool binary) {
    const std::string& text = Module(binary, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TFormObject tree = ParseFormText(text, "bench.dfm");
        benchmark::DoNotOptimize(tree.Children.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_LexObjectDense(benchmark::State& state) { Lex(state, false); }
void BM_LexBinaryData(benchmark::State& state) { Lex(state, true); }
void BM_ParseObjectDense(benchmark::State& state) { Parse(state, false); }
void BM_ParseBinaryData(benchmark::State& state) { Parse(state, true); }

} // namespace

BENCHMARK(BM_LexObjectDense)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseObjectDense)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexBinaryData)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinaryData)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
