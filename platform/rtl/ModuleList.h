#pragma once
// The run-time library's list of modules. Every module (the host, the platform, each package)
// enters it from its entry point with its instance handle and resource table, and leaves it
// when it is unmapped. Nothing else runs at that point: unit initializations are the package
// loader's business. Before a package's module is unmapped, the loader announces it to the
// unload procedures, so that what lies in its image (classes, property editors) is dropped by
// the lists that hold it, as the environment's AddModuleUnloadProc subscribers are told.
#include "platform/rtl/Resources.h"

#include <string>
#include <vector>

struct TLibModule {
    HINSTANCE Instance = 0;
    std::string FileName;
    const TResourceEntry* Resources = nullptr;
};

void RegisterModule(HINSTANCE instance, const TResourceEntry* resources);
void UnregisterModule(HINSTANCE instance);

// The entered module with that handle, or null.
const TLibModule* FindModule(HINSTANCE instance);
// The handle of the module whose image holds the address (code or data); 0 when none does.
HINSTANCE FindHInstance(const void* address);
// The module's file name, for messages; "$" and the handle in hex when the module has none.
std::string GetModuleName(HINSTANCE instance);

// Told of a module whose image is about to go; it must not raise.
using TModuleUnloadProc = void (*)(HINSTANCE instance);
// Adding a procedure that is added already does nothing.
void AddModuleUnloadProc(TModuleUnloadProc proc);
void RemoveModuleUnloadProc(TModuleUnloadProc proc);
// Calls every unload procedure with the module, the latest added first.
void NotifyModuleUnload(HINSTANCE instance);

// Each module's own instance handle, recorded by its entry point. Hidden, so that every
// shared object has its own, as every module of the environment has its own HInstance.
extern HINSTANCE HInstance __attribute__((visibility("hidden")));

// Defines the module's entry point: it records HInstance and enters the module with the
// resource table that TABLE_FUNCTION returns (or none when it is nullptr), and removes it when
// the module is unmapped. Use it in exactly one source file of each module.
#define BRELT_MODULE_ENTRY(TABLE_FUNCTION)                                                                             \
    HINSTANCE HInstance __attribute__((visibility("hidden"))) = 0;                                                     \
    namespace {                                                                                                        \
    __attribute__((constructor)) void BreltModuleAttach() {                                                            \
        HInstance = FindHInstance(&HInstance);                                                                         \
        RegisterModule(HInstance, TABLE_FUNCTION);                                                                     \
    }                                                                                                                  \
    __attribute__((destructor)) void BreltModuleDetach() { UnregisterModule(HInstance); }                              \
    }
