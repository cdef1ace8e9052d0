#include "platform/classes/ClassRegistry.h"

#include "platform/classes/Object.h"
#include "platform/rtl/ModuleList.h"

#include "platform/rtl/Strings.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// The registered classes in the order they came, and by their names (unique without regard to
// case), so that the loader's lookup of each of a module's thousands of objects' classes
// compares one name rather than every registered one. The names are the classes' own.
struct TRegistry {
    std::vector<TClass> Classes;
    std::unordered_map<std::string_view, TClass, TTextHash, TTextEqual> ByName;

    void Remove(TClass cls) {
        const auto found = ByName.find(cls->ClassName);
        if (found != ByName.end() && found->second == cls)
            ByName.erase(found);
    }
};

// The registry hears of every module that goes, from the moment it holds a class.
TRegistry& Registry() {
    static TRegistry* registry = [] {
        AddModuleUnloadProc(UnRegisterModuleClasses);
        return new TRegistry();
    }();
    return *registry;
}

} // namespace

void RegisterClass(TClass cls) {
    TRegistry& registry = Registry();
    if (const auto found = registry.ByName.find(cls->ClassName); found != registry.ByName.end()) {
        if (found->second == cls)
            return;
        throw EFilerError("A class named " + cls->ClassName + " already exists");
    }
    registry.Classes.push_back(cls);
    try {
        registry.ByName.emplace(cls->ClassName, cls);
    } catch (...) {
        registry.Classes.pop_back();
        throw;
    }
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
    TRegistry& registry = Registry();
    registry.Remove(cls);
    registry.Classes.erase(std::remove(registry.Classes.begin(), registry.Classes.end(), cls), registry.Classes.end());
}

void UnRegisterModuleClasses(HINSTANCE instance) {
    TRegistry& registry = Registry();
    // Which module holds a class is asked of the dynamic loader, once for each class.
    std::vector<TClass> kept;
    kept.reserve(registry.Classes.size());
    for (TClass cls : registry.Classes) {
        if (FindClassHInstance(cls) == instance)
            registry.Remove(cls);
        else
            kept.push_back(cls);
    }
    registry.Classes.swap(kept);
}

TClass GetClass(const std::string& name) {
    const TRegistry& registry = Registry();
    const auto found = registry.ByName.find(std::string_view(name));
    return found == registry.ByName.end() ? nullptr : found->second;
}

TClass FindClass(const std::string& name) {
    TClass cls = GetClass(name);
    if (cls == nullptr)
        throw EClassNotFound("Class " + name + " not found");
    return cls;
}

std::vector<TClass> RegisteredClasses() { return Registry().Classes; }

HINSTANCE FindClassHInstance(TClass cls) { return FindHInstance(cls); }
