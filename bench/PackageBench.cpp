// Loading and unloading the packages as the host does it: the library opened, its package
// information read and checked, Initialize, Register, and back (Finalize, what it registered
// dropped, the library closed and checked unmapped). The design package alone, with the
// run-time package it requires loaded already; the design package with the run-time package
// loaded from beside it and unloaded with it; the run-time package alone.
#include "bench/BenchmarkMain.h"
#include "platform/designide/SplashScreenServices.h"
#include "platform/packages/PackageLoader.h"
#include "platform/packages/PlatformUnits.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::string BinPath(const std::string& fileName) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / fileName).string();
}

const TLoadedPackage* Load(const std::string& fileName) {
    TPackageLoadResult result = LoadPackage(BinPath(fileName));
    if (!result)
        throw std::runtime_error(result.Error->Text);
    return result.Package;
}

void Unload(const TLoadedPackage* package) {
    if (auto error = UnloadPackage(package))
        throw std::runtime_error(error->Text);
}

// A splash screen of its own for each load, as the host has one, so that the entries the
// design package adds do not pile up over the iterations.
void LoadAndUnload(benchmark::State& state, const std::string& fileName) {
    for (auto _ : state) {
        TSplashScreenServices splash;
        SplashScreenServices = &splash;
        Unload(Load(fileName));
        SplashScreenServices = nullptr;
    }
}

void BM_DesignPackageWithRuntimeLoaded(benchmark::State& state) {
    const TLoadedPackage* runtime = Load("VexaBreltPkgD2011.bpl");
    LoadAndUnload(state, "VexaBreltPkgDED2011.bpl");
    Unload(runtime);
}

void BM_DesignPackageAndItsRequirement(benchmark::State& state) { LoadAndUnload(state, "VexaBreltPkgDED2011.bpl"); }

void BM_RuntimePackage(benchmark::State& state) { LoadAndUnload(state, "VexaBreltPkgD2011.bpl"); }

} // namespace

BENCHMARK(BM_DesignPackageWithRuntimeLoaded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignPackageAndItsRequirement)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RuntimePackage)->Unit(benchmark::kMicrosecond);

// The host initializes the platform's units at start-up, before it loads any package.
int main(int argc, char** argv) {
    InitPlatform();
    const int result = RunBenchmarks(argc, argv);
    DonePlatform();
    return result;
}
