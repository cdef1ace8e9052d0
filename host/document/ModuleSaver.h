#pragma once
// Saves a module after an editor changed one property: only the lines of that property's
// changed values change (a changed value in place, a new one beside its siblings, one that
// became empty or none removed), and the file is replaced all at once, so that a failed save
// leaves the original whole. When no value differs (a dialog's OK tells the designer Modified
// whether or not it changed anything), nothing is written: the file keeps its inode, its time
// and its other hard links.
#include "host/document/ModuleDocument.h"
#include "host/document/PropertySnapshot.h"
#include "platform/forms/FormFileEditor.h"

#include <string>
#include <vector>

// Whether it saved: false when no leaf of the property differs.
bool SaveEditedProperty(TModuleDocument& document, const TPropertyPath& path, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after, const std::string& target);

// Writes the leaves that differ between the two snapshots of a property of the named component
// into the editor's file; raises an Exception naming a changed leaf that no module file holds.
void WriteChangedLeaves(TFormFileEditor& editor, const std::string& component, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after);
