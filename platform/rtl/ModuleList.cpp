#include "platform/rtl/ModuleList.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cstdio>
#include <dlfcn.h>

namespace {

// A plain function-local list: modules enter it from ELF constructors, which may run before
// this library's own static objects are built.
std::vector<TLibModule>& List() {
    static std::vector<TLibModule>* list = new std::vector<TLibModule>();
    return *list;
}

std::vector<TModuleUnloadProc>& UnloadProcs() {
    static auto* procs = new std::vector<TModuleUnloadProc>();
    return *procs;
}

} // namespace

void RegisterModule(HINSTANCE instance, const TResourceEntry* resources) {
    TLibModule module;
    module.Instance = instance;
    module.Resources = resources;
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(instance), &info) != 0 && info.dli_fname != nullptr)
        module.FileName = info.dli_fname;
    auto& list = List();
    auto it = std::find_if(list.begin(), list.end(), [&](const TLibModule& m) { return m.Instance == instance; });
    if (it != list.end())
        *it = module;
    else
        list.push_back(module);
}

void UnregisterModule(HINSTANCE instance) {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TLibModule& m) { return m.Instance == instance; }),
               list.end());
}

const TLibModule* FindModule(HINSTANCE instance) {
    for (const auto& m : List())
        if (m.Instance == instance)
            return &m;
    return nullptr;
}

HINSTANCE FindHInstance(const void* address) {
    // The loader's lookup of the object that holds an address, without dladdr's search of that
    // object's symbols for the nearest one: unloading a package asks it of every registered
    // class. Its start is dladdr's dli_fbase.
    dl_find_object found{};
    if (_dl_find_object(const_cast<void*>(address), &found) != 0)
        return 0;
    return reinterpret_cast<HINSTANCE>(found.dlfo_map_start);
}

void AddModuleUnloadProc(TModuleUnloadProc proc) {
    auto& procs = UnloadProcs();
    if (std::find(procs.begin(), procs.end(), proc) == procs.end())
        procs.push_back(proc);
}

void RemoveModuleUnloadProc(TModuleUnloadProc proc) {
    auto& procs = UnloadProcs();
    procs.erase(std::remove(procs.begin(), procs.end(), proc), procs.end());
}

void NotifyModuleUnload(HINSTANCE instance) {
    // A copy, so that a procedure may remove itself while it is told.
    const std::vector<TModuleUnloadProc> procs = UnloadProcs();
    for (auto it = procs.rbegin(); it != procs.rend(); ++it)
        (*it)(instance);
}

std::string GetModuleName(HINSTANCE instance) {
    const TLibModule* module = FindModule(instance);
    if (module != nullptr && !module->FileName.empty())
        return module->FileName;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%llX", static_cast<unsigned long long>(instance));
    return buffer;
}

std::optional<TResourceView> FindResource(HINSTANCE instance, std::string_view name, std::string_view type) {
    const TLibModule* module = FindModule(instance);
    if (module == nullptr || module->Resources == nullptr)
        return std::nullopt;
    for (const TResourceEntry* e = module->Resources; e->Name != nullptr; ++e)
        if (SameText(e->Name, name) && SameText(e->Type, type))
            return TResourceView{e->Data, e->Size};
    return std::nullopt;
}
