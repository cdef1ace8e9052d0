#pragma once
// Where an edit of a component's values goes in the module's own file. A component the module
// made has its object there; one that an ancestor's module or a placed frame's module made has
// one only once the module overrides a value of it: an `inherited Name: TClass` object, which
// the environment writes among the children of the object that encloses the component (its
// parent's, else its owner's: the root or the frame), after those of its siblings made before
// it, else first.
//
//   const std::string name = OverrideObject(document, label);   // "lblName" made if need be
//   editor.SetValue(name, "Caption", ...);
#include "host/document/ModuleDocument.h"

#include <string>

// The name that the module's editor knows the component's object by (DesignTree.h's
// EditName), after making the object, and those of the enclosing components that the file
// lacks, through the document's editor. Raises EFormEditError when the file cannot hold them.
std::string OverrideObject(TModuleDocument& document, TComponent& component);

// Whether a module that made or filled the component before this one (an ancestor's, a
// frame's) sets its value at that dotted path: a value the module then sets to its default
// must be written, not left out, for it to override theirs.
bool SetBeforeThisModule(const TModuleDocument& document, const TComponent& component, const std::string& path);
