#pragma once
// The reverse of what the loader does with a value: the value a description holds for a
// property of that type whose value is value, which the loader reads back into the same value.
// Integers of a type with identifiers are written by identifier (clRed), enumerations and
// booleans by name, sets by their elements' names, events by their method's name. A component
// is named as root's designer names it: the root and the components it owns by their own name,
// another module's by that module's name and its own. A collection is written item by item,
// each with the properties the environment writes where the item's class publishes all it
// does (IsStoredProp), and otherwise those whose value differs from a new item's. Raises EConvertError for a
// value no description holds: a nested persistent (written through its own properties), a
// component without a name, an ordinal outside its type.
#include "platform/classes/Component.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/FormTree.h"

TFormOwnedValue FormValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root);
