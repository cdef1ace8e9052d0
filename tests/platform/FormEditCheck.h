#pragma once
// A check for the editors' tests: an edit of a module's bytes gives the bytes after, and the
// same edit done again on them changes nothing more, as a value that is set, added or removed
// already is not set, added or removed twice.
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormFileEditor.h"

#include <gtest/gtest.h>

#include <string>

inline const std::string& EditedBytes(const TFormTextEditor& editor) { return editor.Text(); }
inline const std::string& EditedBytes(const TFormFileEditor& editor) { return editor.Data(); }

// An editor of type TEditor (TFormTextEditor, TBinaryFormEditor) made of before does edit (a
// callable taking the editor); its bytes must then be after, and it modified when they differ
// from before. Then the same editor does edit again, which must leave them as they are.
template <class TEditor, class F>
void ExpectEdit(const std::string& before, const F& edit, const std::string& after, const std::string& name,
                const std::string& fileName = "Module.dfm") {
    TEditor editor(before, fileName);
    edit(editor);
    EXPECT_EQ(EditedBytes(editor), after) << name;
    EXPECT_EQ(editor.Modified(), after != before) << name;
    edit(editor);
    EXPECT_EQ(EditedBytes(editor), after) << name << ": done again, the edit changed more";
}
