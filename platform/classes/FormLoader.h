#pragma once
// Turns a parsed form description into components. The loader creates registered classes,
// sets published properties (dotted names reach nested persistents: Font.Name), binds events
// to the root's published methods by name, assigns each created child to the root's published
// field of the same name, and resolves component references once the whole tree is read.
// Every error is an EParserError at the place in the text it comes from.
//
// Every child is owned by the root and handed to the object whose body holds it through
// SetParentComponent (an `inherited` child exists already and is only filled). Each component
// the load creates or fills is loading until the end; then, in creation order with the root
// first, each stops loading and gets Loaded. After an error nothing gets Loaded.
#include "platform/classes/Component.h"
#include "platform/classes/FormTree.h"
#include "platform/rtl/Resources.h"

#include <memory>
#include <string>
#include <string_view>

struct TLoadOptions {
    // When set, a child of an unregistered class is created as this class instead (a plain
    // component that keeps its name known); its own properties are skipped, its children load
    // as usual. A field or a reference whose class such a stand-in does not fit stays empty.
    // When null, an unregistered class is an error.
    TClass FallbackClass = nullptr;
};

// Fills an existing root (a form building itself) from the tree. The tree's class must be the
// root's class or one of its ancestors.
void LoadComponentFromTree(TComponent& root, const TFormObject& tree, const std::string& fileName,
                           const TLoadOptions& options = {});
void LoadComponentFromText(TComponent& root, std::string_view text, const std::string& fileName,
                           const TLoadOptions& options = {});

// Creates the root from the class registry, owned by owner (may be null), and fills it. On an
// error the root and all it holds are freed. With an owner, release() the pointer to leave the
// root to it.
std::unique_ptr<TComponent> CreateComponentFromTree(const TFormObject& tree, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options = {});
std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, const std::string& fileName,
                                                    TComponent* owner, const TLoadOptions& options = {});

// The reverse of what the loader does with a value: the value a description holds for a
// property of that type whose value is value, which the loader reads back into the same value.
// Integers of a type with identifiers are written by identifier (clRed), enumerations and
// booleans by name, sets by their elements' names, events by their method's name. A component
// is named as root's designer names it: the root and the components it owns by their own name,
// another module's by that module's name and its own. A collection is written item by item,
// each with the properties whose value differs from a new item's. Raises EConvertError for a
// value no description holds: a nested persistent (written through its own properties), a
// component without a name, an ordinal outside its type.
TFormValue FormValueOfProperty(const TTypeInfo& type, const TValue& value, const TComponent& root);

// Reads the description that the instance's module holds as the RCDATA resource named after
// its class (upper-cased), into the instance: what a form constructor does. The descriptions
// of its ancestor classes, those that have one, are read first, in the same load. Raises
// EResNotFound when the module of the instance's own class holds no such resource.
void InitInheritedComponent(TComponent& instance);
