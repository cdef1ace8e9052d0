#pragma once
// Resources compiled into a module (see cmake/BreltResources.cmake) and found again by the
// module's instance handle, a name and a type, as a form finds its description and a package
// its splash picture. Names and types compare without regard to the case of A to Z.
#include "platform/rtl/Exception.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A module's instance handle: the address at which the module is mapped.
using HINSTANCE = std::uintptr_t;

struct TResourceEntry {
    const char* Name; // null ends a table
    const char* Type;
    const unsigned char* Data;
    std::size_t Size;
};

// The resource types the platform uses.
inline constexpr const char* RT_RCDATA = "RCDATA";
inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_VERSION = "VERSION";
inline constexpr const char* RT_MANIFEST = "MANIFEST";

struct TResourceView {
    const unsigned char* Data;
    std::size_t Size;
    std::string_view Bytes() const { return {reinterpret_cast<const char*>(Data), Size}; }
};

// The resource of that name and type in the module with that handle; none when the module is
// not in the module list or holds no such resource.
std::optional<TResourceView> FindResource(HINSTANCE instance, std::string_view name, std::string_view type);

// A module holds no resource of the name and type asked for.
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};
