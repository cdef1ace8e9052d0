#pragma once
// A package's build settings, the RCDATA resource PACKAGEOPTIONS, which the environment shows
// and which repeat the package's description. The encoding is a text resource
// (ResourceText.h):
//
//   PACKAGEOPTIONS 1
//   <key>=<value>            0 to MaxPackageOptions lines
//
// A key is an identifier (IsUnitName without dots); no key stands twice (keys compare without
// regard to the case of A to Z); a value is any text, the empty one included. The key
// "Description" holds the description. Anything else raises EResourceFormatError.
#include "platform/packages/ResourceText.h"

#include <string>
#include <string_view>

inline constexpr const char* PackageOptionsResourceName = "PACKAGEOPTIONS";
inline constexpr std::size_t MaxPackageOptions = 256;

struct TPackageOptions {
    TSettings Settings; // in their order

    // The value of that key, or "" when there is none.
    std::string Value(std::string_view key) const { return SettingValue(Settings, key); }
    std::string Description() const { return Value("Description"); }
};

TPackageOptions ReadPackageOptions(std::string_view bytes, const std::string& source);
