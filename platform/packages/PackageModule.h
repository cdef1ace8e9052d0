#pragma once
// What makes a shared library a package that the loader (PackageLoader.h) can load, besides
// its entry point (BRELT_MODULE_ENTRY) and its PACKAGEINFO resource (PackageInfo.h):
//
//   - the exported entry points Initialize and Finalize, which run the unit table's
//     initializations in order and its finalizations in reverse, and GetPackageInfoTable,
//     which gives the table (BRELT_PACKAGE_EXPORTS defines all three);
//   - for each contained unit that has a Register procedure, an exported extern "C" function
//     named as RegisterProcName gives, which the loader calls after Initialize.
//
// The unit table lists, in dependency order, the platform's units and the required packages'
// units that the package's units use, and then its own; each unit's counter makes a unit that
// several packages list initialize once.
#include "platform/rtl/UnitTable.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The exported name of a unit's Register procedure: the unit name with its first letter upper
// case, every other letter lower case and dots made '_', then "_Register":
// BreltWebDavRegDE gives Breltwebdavregde_Register.
std::string RegisterProcName(std::string_view unitName);

// A package's unit table: used, the units that its own use (the platform's, its required
// packages'), then its own units, then the package's unit, named after the package, which has
// no work of its own.
std::vector<TUnitEntry> PackageUnitTable(std::vector<TUnitEntry> used, std::initializer_list<TUnitEntry> own,
                                         const char* package);

// Defines the three entry points from UNITS_FUNCTION, a function of the package's own with
// internal linkage (static or in an unnamed namespace) that returns its unit table as a
// std::span<const TUnitEntry>. Internal linkage matters: every package exports these names,
// and a module that is bound in another's symbol scope (as a dependency that the dynamic
// linker opens with it) would reach the other's functions through a shared name.
#define BRELT_PACKAGE_EXPORTS(UNITS_FUNCTION)                                                                          \
    extern "C" __attribute__((visibility("default"))) void Initialize() { InitializeUnits(UNITS_FUNCTION()); }         \
    extern "C" __attribute__((visibility("default"))) void Finalize() { FinalizeUnits(UNITS_FUNCTION()); }             \
    extern "C" __attribute__((visibility("default"))) const TPackageInfoTable* GetPackageInfoTable() {                 \
        static const TPackageInfoTable table{UNITS_FUNCTION().size(), UNITS_FUNCTION().data()};                        \
        return &table;                                                                                                 \
    }
