// Opening and saving a module, as the designer does it, at 100, 1,000 and 10,000 components:
// opening reads the text and creates the components (parse and load), strictly as the
// package's own descriptions load, and tolerantly as a user's module loads (reporting what it
// keeps), on the same text; and a module as an application writes it (its own root class
// with its unit beside it, queries of unknown classes, vendor fields, events) through the
// host's document, file and all, which only the tolerant load opens; saving changes one
// value through the format-preserving editor and writes the file at once, through a temporary
// file renamed over it. The editor's part (reading the text into its tree, the edit and the
// read-back check) is also measured alone, and a save of 1 and of 50 values beside each other.
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"
#include "host/document/ModuleDocument.h"
#include "host/document/StandIns.h"
#include "mapping_model/StorageUnit.h"
#include "platform/classes/DataModule.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& ModuleText(int components) {
    static std::map<int, std::string> cache;
    auto [it, added] = cache.try_emplace(components);
    if (added)
        it->second = ComponentModule(components);
    return it->second;
}

void SetBytes(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_ParseModule(benchmark::State& state) {
    const std::string& text = ModuleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TFormTree tree = ParseFormText(text, "Module.dfm");
        benchmark::DoNotOptimize(tree->Children.data());
    }
    SetBytes(state, text);
}

void BM_OpenModule(benchmark::State& state) {
    const std::string& text = ModuleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TComponent> module = CreateComponentFromText(text, "Module.dfm", nullptr);
        benchmark::DoNotOptimize(module.get());
    }
    SetBytes(state, text);
}

void BM_OpenModuleTolerantly(benchmark::State& state) {
    const std::string& text = ModuleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TLoadReport report;
        TLoadOptions options;
        options.Report = &report;
        options.CreateStandIn = CreateStandIn;
        auto module = std::make_unique<TDataModule>(nullptr);
        LoadComponentFromText(*module, text, "Module.dfm", options);
        benchmark::DoNotOptimize(report.Objects.data());
    }
    SetBytes(state, text);
}

// The file is read, parsed into the editor's tree, its root's class looked up in the unit
// beside it, and loaded, each time.
void BM_OpenRealLookingModule(benchmark::State& state) {
    const std::string text = RealLookingModule(static_cast<int>(state.range(0)));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brelt-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "DmGenerated.dfm").string();
    SaveTextFileAtomically(path, text);
    SaveTextFileAtomically((folder / "DmGenerated.pas").string(), RealLookingUnit());
    for (auto _ : state) {
        TModuleDocument document(path);
        benchmark::DoNotOptimize(&document.Root());
    }
    std::filesystem::remove_all(folder);
    state.counters["components"] = static_cast<double>(state.range(0));
    SetBytes(state, text);
}

// The value of the last component, at the end of the text, changes back and forth, so that
// every iteration makes a real edit.
void BM_EditModule(benchmark::State& state) {
    const std::string& text = ModuleText(static_cast<int>(state.range(0)));
    std::int64_t left = 0;
    for (auto _ : state) {
        TFormTextEditor editor(text, "Module.dfm");
        editor.SetValue("LastSource", "Left", FormIntegerValue(++left % 2));
        benchmark::DoNotOptimize(editor.Text().data());
    }
    SetBytes(state, text);
}

void BM_SaveModule(benchmark::State& state) {
    const std::string& text = ModuleText(static_cast<int>(state.range(0)));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brelt-bench-" + std::to_string(getpid()) + ".dfm")).string();
    std::int64_t left = 0;
    for (auto _ : state) {
        TFormTextEditor editor(text, path);
        editor.SetValue("LastSource", "Left", FormIntegerValue(++left % 2));
        SaveTextFileAtomically(path, editor.Text());
    }
    std::filesystem::remove(path);
    SetBytes(state, text);
}

// The name ComponentModule gives its component at index.
std::string ComponentName(int index, int components) {
    if (index == components - 1)
        return "LastSource";
    const std::string n = std::to_string(index);
    return (index % 3 == 0 ? "Table" : index % 3 == 1 ? "Source" : "Part") + n;
}

// A save of values as the host's document makes it: an editor of the text as it was read, whose
// tree nobody asks for, sets values of components spread over the module, and the file is
// written. The cost should not grow with the number of values, each a few bytes of the text.
void BM_SaveValues(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    const int values = static_cast<int>(state.range(1));
    const auto text = std::make_shared<const std::string>(ModuleText(components));
    std::vector<std::string> names;
    for (int k = 0; k < values; ++k)
        names.push_back(ComponentName(1 + (k + 1) * (components - 2) / (values + 1), components));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brelt-bench-" + std::to_string(getpid()) + ".dfm")).string();
    std::int64_t left = 0;
    for (auto _ : state) {
        TFormTextEditor editor(text, path);
        ++left;
        for (const std::string& name : names)
            editor.SetValue(name, "Left", FormIntegerValue(left % 2));
        SaveTextFileAtomically(path, editor.Text());
    }
    std::filesystem::remove(path);
    state.counters["values"] = values;
    SetBytes(state, *text);
}

} // namespace

BENCHMARK(BM_ParseModule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModuleTolerantly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRealLookingModule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditModule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveModule)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveValues)->Args({10000, 1})->Args({10000, 50})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InitPlatform();
    BreltWebDavStorageInitialization();
    return RunBenchmarks(argc, argv);
}
