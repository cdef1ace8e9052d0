// The designer window at 100, 1,000 and 10,000 components, on Qt's offscreen platform: opening
// it on a module (reading and loading the module, building the Components pane, the first
// check and the first paint), and the Inspector following a change of selection from one
// component to another, painted.
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"
#include "host/commands/HostPackages.h"
#include "host/window/DesignerWindow.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/qt/QtWidgetSet.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// The module files written so far, by their number of components.
std::map<int, std::string>& Files() {
    static std::map<int, std::string> files;
    return files;
}

// The module of that many components, written once into the temporary folder.
const std::string& ModuleFile(int components) {
    auto [it, added] = Files().try_emplace(components);
    if (added) {
        it->second = (std::filesystem::temp_directory_path() /
                      ("brelt-window-bench-" + std::to_string(getpid()) + "-" + std::to_string(components) + ".dfm"))
                         .string();
        std::ofstream(it->second, std::ios::binary) << ComponentModule(components);
    }
    return it->second;
}

THostPackages& Packages() {
    static THostPackages packages;
    return packages;
}

void BM_OpenWindow(benchmark::State& state) {
    const std::string& file = ModuleFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDesignerWindow window(Packages());
        window.Load(file);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Session());
    }
}

void BM_SelectionChange(benchmark::State& state) {
    TDesignerWindow window(Packages());
    window.Load(ModuleFile(static_cast<int>(state.range(0))));
    window.show();
    QApplication::processEvents();
    TComponent& root = window.Session()->Document().Root();
    const std::string first = root.Components(0)->Name();
    const std::string last = root.Components(root.ComponentCount() - 1)->Name();
    bool atFirst = false;
    for (auto _ : state) {
        window.SelectComponents({atFirst ? last : first});
        atFirst = !atFirst;
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_OpenWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionChange)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InitPlatform();
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    SetWidgetSet(CreateQtWidgetSet(toolkitArgc, toolkitArgv));
    const int result = RunBenchmarks(argc, argv);
    for (const auto& [components, file] : Files())
        std::filesystem::remove(file);
    SetWidgetSet(nullptr);
    DonePlatform();
    return result;
}
