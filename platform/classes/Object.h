#pragma once
// The root of every class with type information. A class declares BRELT_CLASS in its body
// and defines StaticClass() with a ClassBuilder in its source file.
#include "platform/classes/TypeInfo.h"
#include "platform/rtl/Exception.h"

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

// The object whose class does not inherit the one asked for.
template <class T> T* ObjectCast(TObject* object) { return dynamic_cast<T*>(object); }

// Raised for an unknown or read-only property, or a value that does not fit it.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};
