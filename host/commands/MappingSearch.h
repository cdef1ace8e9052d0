#pragma once
// What check says of a module in which it finds no mapping to check. It names the properties
// that the loaded packages' editors serve (CLASS.PROPERTY, as the registry has them), and
// finds the values of such a property that the module stores on a component whose class has
// none, as a misspelt or unknown class leaves them: values no dialog will ever check.
#include "host/document/ModuleDocument.h"

#include <string>
#include <vector>

// "CLASS.PROPERTY" for every published property of a registered component class that a
// registered editor serves, in the registry's order.
std::vector<std::string> EditedProperties();

struct TUncheckedValues {
    std::string Component;
    std::string ClassName; // as the module writes it
    std::string Property;  // the first part of the values' names: PROPERTY of PROPERTY.Half.Field
    int Line = 0;          // of the component's header
    int Column = 0;
};

// Every component of the module that stores values under the name of an edited property
// (PROPERTY.*) that its class does not have, once per component and property.
std::vector<TUncheckedValues> UncheckedMappingValues(const TModuleDocument& document);
