#pragma once
// A package's description, the RCDATA resource DESCRIPTION, as the environment's package list
// shows it: 16-bit characters (UTF-16, little-endian), optionally ended by one 0 character.
// The reader takes any bytes and raises EResourceFormatError for an odd byte count, more than
// MaxDescriptionLength characters, a 0 before the end, a control character or an unpaired
// surrogate.
#include "platform/packages/ResourceText.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* DescriptionResourceName = "DESCRIPTION";
inline constexpr std::size_t MaxDescriptionLength = 1024;

// The description as UTF-8.
std::string ReadPackageDescription(std::string_view bytes, const std::string& source);
