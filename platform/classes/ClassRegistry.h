#pragma once
// The classes that descriptions may name. A unit registers its classes in its initialization;
// the loader finds them by name (without regard to the case of A to Z). A class belongs to the
// module whose image holds its type information, so that unloading a package drops exactly the
// classes it brought.
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Resources.h"

#include <initializer_list>
#include <string>
#include <vector>

class EClassNotFound : public Exception {
public:
    using Exception::Exception;
};

class EFilerError : public Exception {
public:
    using Exception::Exception;
};

// Registering a class that is already registered does nothing; a different class under a
// registered name raises EFilerError ("A class named TFoo already exists"), so that two
// packages never quietly swap a class under each other.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// Drops every class whose type information lies in that module; the registry is an unload
// procedure of the module list (AddModuleUnloadProc), so a package's classes go with it.
void UnRegisterModuleClasses(HINSTANCE instance);

// The registered class of that name, or null.
TClass GetClass(const std::string& name);
// As GetClass, but raises EClassNotFound ("Class TFoo not found").
TClass FindClass(const std::string& name);
std::vector<TClass> RegisteredClasses();
// The module that holds the class's type information.
HINSTANCE FindClassHInstance(TClass cls);
