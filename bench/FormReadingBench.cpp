// Reading form descriptions: the lexer alone and the whole reader (lexer and parser, the tree
// built and freed), in bytes a second, on object-dense text and on text dominated by binary
// data, at sizes from 64 KiB to 64 MiB; and the binary reader, to 16 MiB, on the binary form
// file of the same modules, its bytes a second counted in the text's bytes, so that its
// figures and the text reader's compare as the time to read one module either way.
//
// The figures depend on where the tree's memory comes from. The program keeps freed memory in
// the process (see BenchmarkMain.h): the plain figures are the reader's own work. The Cold ones
// hand all free memory back to the kernel after each read, untimed, so that each read touches
// fresh pages, as the first read of a process does. tree_bytes_per_text_byte is the memory the
// tree holds beside its text (the text is shared with the tree, not copied, as a document
// shares the file it read), for each byte of the text.
//
// The text and the binary file are shared with each tree, as a document hands over what it
// read: no read copies its input.
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormLexer.h"
#include "platform/forms/FormParser.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace {

using TSharedText = std::shared_ptr<const std::string>;

// Generated once per kind and size, outside the timed loops.
const TSharedText& SharedModule(bool binary, std::size_t bytes) {
    static std::map<std::pair<bool, std::size_t>, TSharedText> cache;
    auto [it, added] = cache.try_emplace({binary, bytes});
    if (added)
        it->second = std::make_shared<const std::string>(binary ? BinaryDataModule(bytes) : ObjectDenseModule(bytes));
    return it->second;
}

const std::string& Module(bool binary, std::size_t bytes) { return *SharedModule(binary, bytes); }

// The same module as a binary form file.
const TSharedText& BinaryFile(bool binary, std::size_t bytes) {
    static std::map<std::pair<bool, std::size_t>, TSharedText> cache;
    auto [it, added] = cache.try_emplace({binary, bytes});
    if (added)
        it->second = std::make_shared<const std::string>(
            WriteBinaryForm(ParseFormText(SharedModule(binary, bytes), "bench.dfm").Root()));
    return it->second;
}

void SetTreeMemory(benchmark::State& state, const TFormTree& tree, std::size_t textBytes) {
    state.counters["tree_bytes_per_text_byte"] =
        static_cast<double>(tree.MemoryBytes()) / static_cast<double>(textBytes);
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

void Parse(benchmark::State& state, bool binary, bool cold) {
    const TSharedText& shared = SharedModule(binary, static_cast<std::size_t>(state.range(0)));
    const std::string& text = *shared;
    SetTreeMemory(state, ParseFormText(shared, "bench.dfm"), text.size());
    for (auto _ : state) {
        {
            TFormTree tree = ParseFormText(shared, "bench.dfm");
            benchmark::DoNotOptimize(tree->Children.data());
        }
        if (cold) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void ReadBinary(benchmark::State& state, bool binary, bool cold) {
    const std::string& text = Module(binary, static_cast<std::size_t>(state.range(0)));
    const TSharedText& file = BinaryFile(binary, static_cast<std::size_t>(state.range(0)));
    SetTreeMemory(state, ReadBinaryForm(file, "bench.dfm"), text.size());
    for (auto _ : state) {
        {
            TFormTree tree = ReadBinaryForm(file, "bench.dfm");
            benchmark::DoNotOptimize(tree->Children.data());
        }
        if (cold) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["file_bytes"] = static_cast<double>(file->size());
}

void BM_LexObjectDense(benchmark::State& state) { Lex(state, false); }
void BM_LexBinaryData(benchmark::State& state) { Lex(state, true); }
void BM_ParseObjectDense(benchmark::State& state) { Parse(state, false, false); }
void BM_ParseBinaryData(benchmark::State& state) { Parse(state, true, false); }
void BM_ParseObjectDenseCold(benchmark::State& state) { Parse(state, false, true); }
void BM_ParseBinaryDataCold(benchmark::State& state) { Parse(state, true, true); }
void BM_ReadBinaryFileObjectDense(benchmark::State& state) { ReadBinary(state, false, false); }
void BM_ReadBinaryFileBinaryData(benchmark::State& state) { ReadBinary(state, true, false); }
void BM_ReadBinaryFileObjectDenseCold(benchmark::State& state) { ReadBinary(state, false, true); }

} // namespace

BENCHMARK(BM_LexObjectDense)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseObjectDense)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LexBinaryData)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinaryData)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseObjectDenseCold)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBinaryDataCold)->RangeMultiplier(16)->Range(64 << 10, 64 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadBinaryFileObjectDense)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinaryFileBinaryData)->RangeMultiplier(16)->Range(64 << 10, 16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBinaryFileObjectDenseCold)
    ->RangeMultiplier(16)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunBenchmarks(argc, argv); }
