#pragma once
// The root of every class with type information. A class declares BRELT_CLASS in its body
// and defines StaticClass() with a ClassBuilder in its source file.
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exception.h"

#include <type_traits>

#define BRELT_CLASS(Name)                                                                                              \
public:                                                                                                                \
    static TClass StaticClass();                                                                                       \
    TClass ClassType() const override { return StaticClass(); }

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    std::string ClassName() const { return ClassType()->ClassName; }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
};

// The object as a T, or null when its class does not inherit T. A class with type information
// of its own (BRELT_CLASS) is answered from it, without the search of the whole C++ hierarchy
// that dynamic_cast makes: each class's described parent is one of its bases (BRELT_DEFINE_CLASS
// checks), so that a class that inherits T's description is a T. The rest (an interface, a
// class that declares no BRELT_CLASS, one still being described) is cast as C++ casts it.
template <class T> T* ObjectCast(TObject* object) {
    if constexpr (std::is_base_of_v<TObject, T> && std::is_same_v<decltype(&T::ClassType), TClass (T::*)() const>) {
        if (object != nullptr && object->InheritsFrom(T::StaticClass()))
            return static_cast<T*>(object);
    }
    return dynamic_cast<T*>(object);
}

// Raised for an unknown or read-only property, or a value that does not fit it.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};
