// The designer window at 100, 1,000 and 10,000 components, on Qt's offscreen platform: opening
// it on a module (reading and loading the module, building the Components pane, the first
// check and the first paint), and the Inspector following a change of selection from one
// component to another, painted. On a form of 100 to 10,000 controls: opening it on the
// design surface, and the surface after a move of one control (the move written, the module
// laid out again, the problems checked again, the window drawn), to be held against
// 16 ms and against the open.
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"
#include "host/commands/HostPackages.h"
#include "host/window/DesignSurface.h"
#include "host/window/DesignerWindow.h"
#include "host/window/SurfaceEdit.h"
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

// The module of that many components, written once into the temporary folder: a data module,
// or a form (a negative count).
const std::string& ModuleFile(int components) {
    auto [it, added] = Files().try_emplace(components);
    if (added) {
        it->second = (std::filesystem::temp_directory_path() /
                      ("brelt-window-bench-" + std::to_string(getpid()) + "-" + std::to_string(components) + ".dfm"))
                         .string();
        std::ofstream(it->second, std::ios::binary)
            << (components < 0 ? FormModule(-components) : ComponentModule(components));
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

void BM_OpenForm(benchmark::State& state) {
    const std::string& file = ModuleFile(-static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDesignerWindow window(Packages());
        window.Load(file);
        window.Views()->Show(TShownView::Design, false);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.Surface());
    }
}

void BM_SurfaceAfterMove(benchmark::State& state) {
    TDesignerWindow window(Packages());
    window.Load(ModuleFile(-static_cast<int>(state.range(0))));
    window.Views()->Show(TShownView::Design, false);
    window.show();
    QApplication::processEvents();
    TComponent* button = window.Session()->Document().FindComponent("Button0");
    int left = 656;
    for (auto _ : state) {
        left = left == 656 ? 664 : 656;
        ChangeBounds(*window.Session(), {{button, left, 8, std::nullopt, std::nullopt}});
        // The window draws what changed, as the next frame shows it.
        QApplication::processEvents();
    }
    state.counters["controls"] = static_cast<double>(window.Surface()->Model().Items().size());
}

} // namespace

BENCHMARK(BM_OpenForm)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceAfterMove)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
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
