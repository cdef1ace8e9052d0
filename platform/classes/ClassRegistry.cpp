#include "platform/classes/ClassRegistry.h"

#include "platform/classes/Object.h"
#include "platform/rtl/ModuleList.h"

#include <algorithm>

namespace {

// The registry hears of every module that goes, from the moment it holds a class.
std::vector<TClass>& Registry() {
    static std::vector<TClass>* classes = [] {
        AddModuleUnloadProc(UnRegisterModuleClasses);
        return new std::vector<TClass>();
    }();
    return *classes;
}

} // namespace

void RegisterClass(TClass cls) {
    auto& all = Registry();
    for (TClass existing : all)
        if (SameText(existing->ClassName, cls->ClassName)) {
            if (existing == cls)
                return;
            throw EFilerError("A class named " + cls->ClassName + " already exists");
        }
    all.push_back(cls);
}

void RegisterClasses(std::initializer_list<TClass> classes) {
    for (TClass cls : classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), cls), all.end());
}

void UnRegisterModuleClasses(HINSTANCE instance) {
    auto& all = Registry();
    all.erase(std::remove_if(all.begin(), all.end(), [&](TClass c) { return FindClassHInstance(c) == instance; }),
              all.end());
}

TClass GetClass(const std::string& name) {
    for (TClass cls : Registry())
        if (SameText(cls->ClassName, name))
            return cls;
    return nullptr;
}

TClass FindClass(const std::string& name) {
    TClass cls = GetClass(name);
    if (cls == nullptr)
        throw EClassNotFound("Class " + name + " not found");
    return cls;
}

std::vector<TClass> RegisteredClasses() { return Registry(); }

HINSTANCE FindClassHInstance(TClass cls) { return FindHInstance(cls); }
