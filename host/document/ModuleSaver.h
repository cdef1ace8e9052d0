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

#include <functional>
#include <string>
#include <vector>

// Whether it saved: false when no leaf of the property differs.
bool SaveEditedProperty(TModuleDocument& document, const TPropertyPath& path, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after, const std::string& target);

// What an editor changed of one property of a component: its leaves before and after.
struct TPropertyEdit {
    std::string Component;
    std::vector<TLeafValue> Before;
    std::vector<TLeafValue> After;
};

// Writes the leaves that differ of every edit into the document's editor, in the format the
// module came in (the module is not parsed again); false when no leaf differs.
bool WriteEdits(TModuleDocument& document, const std::vector<TPropertyEdit>& edits);
// Saves what the document's editor holds to target, all at once. Saved over the module itself
// (under its own name or another), the file must still be what was opened, or someone else's
// change would be lost.
void SaveEditedModule(const TModuleDocument& document, const std::string& target);

// Writes the leaves that differ between the two snapshots of a property of the named component
// into the editor's file; raises an Exception naming a changed leaf that no module file holds.
// A value at its default is left out, but where overrides says it overrides another module's
// (an ancestor's value of an inherited component).
void WriteChangedLeaves(TFormFileEditor& editor, const std::string& component, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after,
                        const std::function<bool(const std::string& path)>& overrides = {});
