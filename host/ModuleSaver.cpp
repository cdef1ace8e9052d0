/*
 * Turns the difference between two snapshots of a property into text edits, one per changed leaf,
 * and writes the result to the target.
 */
#include "host/ModuleSaver.h"

#include "platform/classes/FormEditor.h"
#include "platform/rtl/AtomicFile.h"

void SaveEditedProperty(TModuleDocument& document, const TPropertyPath& path,
                        const std::vector<TLeafValue>& before, const std::vector<TLeafValue>& after,
                        const std::string& target) {
    TFormTextEditor editor(document.Text(), document.Path());
    for (const TLeafValue& leaf : ChangedLeaves(before, after)) {
        // Thrown before the write below, so a failure leaves the target as it was.
        if (!leaf.Stored)
            throw Exception("cannot store the value of " + leaf.Path + " in a module file");
        editor.SetValue(path.Component, leaf.Path, *leaf.Stored);
    }
    SaveTextFileAtomically(target, editor.Text());
}
