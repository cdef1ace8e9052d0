#pragma once
// A package's information, the RCDATA resource PACKAGEINFO: its flags, the packages it
// requires, the units it contains and its name. The loader reads it back before it runs any
// of the package's code. The encoding is a text resource (ResourceText.h), line by line:
//
//   PACKAGEINFO 1
//   flags[ designonly][ runonly][ ignoredupunits]      each at most once, in this order
//   requires <n>                                       n from 0 to MaxRequiredPackages,
//   <package file name>                                then n lines (IsPackageFileName)
//   contains <n>                                       n from 1 to MaxContainedUnits,
//   <unit name>[ main][ weak][ implicit]               then n lines (IsUnitName)
//   name <package name>                                (IsUnitName), the last line
//
// No name stands twice in its list (names compare without regard to the case of A to Z), and
// at most one unit is the main unit. Anything else raises EResourceFormatError.
#include "platform/packages/ResourceText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* PackageInfoResourceName = "PACKAGEINFO";
inline constexpr std::size_t MaxRequiredPackages = 256;
inline constexpr std::size_t MaxContainedUnits = 1024;

enum TPackageFlag : unsigned {
    pfDesignOnly = 1,     // only the environment loads it
    pfRunOnly = 2,        // the environment does not install it
    pfIgnoreDupUnits = 4, // the loader does not check its units against the loaded packages'
};

enum TUnitFlag : unsigned {
    ufMainUnit = 1,     // the package's own unit, named after it
    ufWeakUnit = 2,     // packaged weakly: its code is copied into the modules that use it
    ufImplicitUnit = 4, // pulled in without being listed in the package's contains clause
};

struct TContainedUnit {
    std::string Name;
    unsigned Flags = 0;
    bool operator==(const TContainedUnit&) const = default;
};

struct TPackageInfo {
    unsigned Flags = 0;
    std::vector<std::string> Requires;
    std::vector<TContainedUnit> Contains;
    std::string Name;
};

// source names the bytes in messages ("/path/X.bpl(PACKAGEINFO)").
TPackageInfo ReadPackageInfo(std::string_view bytes, const std::string& source);
