#pragma once
// A module's version resource: type RT_VERSION, name "1". It holds the file and product
// versions as four numbers each and a few named texts. The encoding is a text resource
// (ResourceText.h):
//
//   VERSIONINFO 1
//   FILEVERSION <a>.<b>.<c>.<d>          each from 0 to 65535, decimal, at most five digits
//   PRODUCTVERSION <a>.<b>.<c>.<d>
//   STRING <key>=<value>                 0 to MaxVersionStrings lines
//
// Keys are identifiers without dots and stand once (compared without regard to the case of
// A to Z); values are any text. Anything else raises EResourceFormatError.
#include "platform/packages/ResourceText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* VersionResourceName = "1";
inline constexpr std::size_t MaxVersionStrings = 32;

struct TVersionNumber {
    std::array<std::uint16_t, 4> Parts{};

    std::string ToString() const; // "1.0.0.0"
    bool operator==(const TVersionNumber&) const = default;
};

struct TVersionInfo {
    TVersionNumber FileVersion;
    TVersionNumber ProductVersion;
    TSettings Strings; // in their order

    // The text of that key, or "" when there is none.
    std::string String(std::string_view key) const { return SettingValue(Strings, key); }
};

TVersionInfo ReadVersionInfo(std::string_view bytes, const std::string& source);
