// The mapping dialog on datasets of 10, 1,000 and 100,000 fields: reading the module that holds
// them, opening the dialog (its creation from its description and the first load, then closing
// it again), and one validation of a mapping whose every field fits. The mapped fields stand
// last in each dataset, so that every lookup of a field walks the whole list, as it does for
// the field a person types last.
#include "bench/BenchmarkMain.h"
#include "bench/GeneratedModules.h"
#include "mapping_editor/BreltStorageFieldMappingEdit.h"
#include "mapping_model/StorageUnit.h"
#include "mapping_model/WebDavStorageDB.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/forms/FormLoader.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/CreateForm.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct TMappingModule {
    std::string Text;
    std::unique_ptr<TComponent> Module;
    std::shared_ptr<TComponentDesigner> Designer;
    TWebDavStorageDB* Storage = nullptr;
};

// Read once per size, outside the timed loops.
TMappingModule& ModuleOf(int fields) {
    static std::map<int, TMappingModule> cache;
    auto [it, added] = cache.try_emplace(fields);
    TMappingModule& m = it->second;
    if (added) {
        m.Text = MappingModule(fields);
        m.Module = CreateComponentFromText(m.Text, "Module.dfm", nullptr);
        m.Designer = std::make_shared<TComponentDesigner>(*m.Module);
        m.Storage = dynamic_cast<TWebDavStorageDB*>(m.Module->FindComponent("Storage"));
        if (m.Storage == nullptr)
            throw std::runtime_error("the generated module has no storage");
    }
    return m;
}

// As the property editor opens it.
std::unique_ptr<TSFieldMappingEdit> OpenDialog(TMappingModule& m) {
    auto dialog = CreateForm<TSFieldMappingEdit>();
    TWebDavStorageDBFieldMapping& mapping = *m.Storage->FieldMapping();
    dialog->Designer = m.Designer;
    dialog->Mapping = &mapping;
    dialog->ItemDS = mapping.ItemMapping()->GetDataSource();
    dialog->CategoryDS = mapping.CategoryMapping()->GetDataSource();
    dialog->ReloadItems(false);
    return dialog;
}

void BM_ReadMappingModule(benchmark::State& state) {
    const std::string text = MappingModule(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TComponent> module = CreateComponentFromText(text, "Module.dfm", nullptr);
        benchmark::DoNotOptimize(module.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_OpenDialog(benchmark::State& state) {
    TMappingModule& m = ModuleOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<TSFieldMappingEdit> dialog = OpenDialog(m);
        benchmark::DoNotOptimize(dialog.get());
    }
}

void BM_Validate(benchmark::State& state) {
    TMappingModule& m = ModuleOf(static_cast<int>(state.range(0)));
    std::unique_ptr<TSFieldMappingEdit> dialog = OpenDialog(m);
    if (!dialog->Validate()) {
        state.SkipWithError(("the generated mapping does not validate: " + dialog->ErrorText).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog->Validate());
}

} // namespace

BENCHMARK(BM_ReadMappingModule)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenDialog)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Validate)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    InitPlatform();
    BreltWebDavStorageInitialization();
    return RunBenchmarks(argc, argv);
}
