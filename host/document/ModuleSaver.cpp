#include "host/document/ModuleSaver.h"

#include "platform/forms/BinaryFormat.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormFileEditor.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/MessageText.h"

#include <new>
#include <sys/stat.h>

void WriteChangedLeaves(TFormFileEditor& editor, const std::string& component, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after,
                        const std::function<bool(const std::string& path)>& overrides) {
    // A text module that is no UTF-8 is in the ANSI code page, and a string goes in as that code
    // page holds it, as the module's other strings are; each editor writes a value as its file
    // writes its others.
    const bool ansiText = !IsBinaryFormData(editor.Data()) && !IsValidUtf8(editor.Data());
    for (const TLeafValue& leaf : ChangedLeaves(before, after)) {
        // As the environment leaves out a value at its default, or one its stored rule drops.
        if (!leaf.Written && !(overrides && leaf.Stored && overrides(leaf.Path))) {
            editor.RemoveProperty(component, leaf.Path);
            continue;
        }
        if (!leaf.Stored)
            throw Exception("cannot store the value of " + leaf.Path + " in a module file");
        if (ansiText)
            editor.SetValue(component, leaf.Path, InAnsiCodePage(*leaf.Stored));
        else
            editor.SetValue(component, leaf.Path, *leaf.Stored);
    }
}

bool WriteEdits(TModuleDocument& document, const std::vector<TPropertyEdit>& edits) {
    bool changed = false;
    for (const TPropertyEdit& edit : edits)
        changed = changed || !ChangedLeaves(edit.Before, edit.After).empty();
    if (!changed)
        return false;
    TFormFileEditor& editor = document.Editor();
    try {
        for (const TPropertyEdit& edit : edits)
            WriteChangedLeaves(editor, edit.Component, edit.Before, edit.After);
    } catch (const std::bad_alloc&) {
        throw Exception(document.Path() + ": out of memory while saving the module; nothing written");
    }
    return true;
}

void SaveEditedModule(const TModuleDocument& document, const std::string& target) {
    struct stat st {};
    const TFileVersion& read = document.Version();
    const bool inPlace = target == document.Path() ||
                         (stat(target.c_str(), &st) == 0 && st.st_dev == read.Device && st.st_ino == read.Inode);
    SaveTextFileAtomically(target, document.Editor().Data(), inPlace ? &read : nullptr);
}

bool SaveEditedProperty(TModuleDocument& document, const TPropertyPath& path, const std::vector<TLeafValue>& before,
                        const std::vector<TLeafValue>& after, const std::string& target) {
    if (!WriteEdits(document, {{path.Component, before, after}}))
        return false;
    SaveEditedModule(document, target);
    return true;
}
