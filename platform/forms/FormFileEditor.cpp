/*
 * Picks the editor for a form's bytes by testing whether they are binary form data, and returns it
 * behind the common interface. Binary data goes to the binary editor, everything else to an
 * adapter that hands each call to a text editor. The form in which the data is passed (a string, a
 * shared constant string or a shared changeable one) carries through to the text editor's
 * constructor, and so settles when the text is copied.
 */
#include "platform/forms/FormFileEditor.h"

#include "platform/forms/BinaryFormEditor.h"
#include "platform/forms/FormEditor.h"

#include <utility>

namespace {

class TTextFileEditor : public TFormFileEditor {
public:
    // Data is whatever the text editor takes: a string, or a shared one it may or may not change.
    template <class Data, class... Known>
    TTextFileEditor(Data data, std::string fileName, Known&&... known)
        : FEditor(std::move(data), std::move(fileName), std::forward<Known>(known)...) {}

    // The reference is good until the next edit, which may change the string in place or put
    // another in its stead.
    const std::string& Data() const override { return FEditor.Text(); }
    // Over a shared text the first call may parse the whole of it, so EParserError can come from
    // here rather than from the creation of the editor.
    const TFormObject& Tree() const override { return FEditor.Tree(); }
    const TFormTree& FormTree() const override { return FEditor.FormTree(); }
    bool Modified() const override { return FEditor.Modified(); }
    using TFormFileEditor::SetValue;
    // The using declaration keeps the base's overload for owned values visible, which this
    // override would otherwise hide; that overload ends up here with value.Value().
    void SetValue(const std::string& objectName, const std::string& propertyName, const TFormValue& value) override {
        FEditor.SetValue(objectName, propertyName, value);
    }
    void RemoveProperty(const std::string& objectName, const std::string& propertyName) override {
        FEditor.RemoveProperty(objectName, propertyName);
    }
    void AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                   std::string_view name, std::string_view className) override {
        FEditor.AddObject(parentName, afterName, kind, name, className);
    }
    void RenameObject(const std::string& objectName, std::string_view newName) override {
        FEditor.RenameObject(objectName, newName);
    }
    // The journal stays the caller's: it must outlive the recording, or be taken off with null
    // first.
    void RecordSplices(std::vector<TDataSplice>* journal) override { FEditor.RecordSplices(journal); }
    void ReplaceData(std::string data) override { FEditor.ReplaceText(std::move(data)); }

private:
    TFormTextEditor FEditor;
};

// Text is std::string or const std::string: whether the text editor may change the data in place
// once nothing else holds it, or copies it at its first edit. The binary editor keeps a copy of
// its own either way.
template <class Text>
std::unique_ptr<TFormFileEditor> CreateSharedEditor(std::shared_ptr<Text> data, std::string fileName) {
    // A null pointer counts as an empty text, so that the test below has a string to read.
    if (!data)
        data = std::make_shared<Text>();
    // Others may still hold the string, so its bytes are copied here, not moved out.
    if (IsBinaryFormData(*data))
        return std::make_unique<TBinaryFormEditor>(std::string(*data), std::move(fileName));
    return std::make_unique<TTextFileEditor>(std::move(data), std::move(fileName));
}

} // namespace

std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::string data, std::string fileName) {
    if (IsBinaryFormData(data))
        return std::make_unique<TBinaryFormEditor>(std::move(data), std::move(fileName));
    return std::make_unique<TTextFileEditor>(std::move(data), std::move(fileName));
}

std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<const std::string> data, std::string fileName) {
    return CreateSharedEditor(std::move(data), std::move(fileName));
}

std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<std::string> data, std::string fileName) {
    return CreateSharedEditor(std::move(data), std::move(fileName));
}

std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<std::string> text, std::string fileName,
                                                      TFormChildIndex children) {
    // The child index describes a text only, so for null or binary data it is dropped and the
    // overload without it decides.
    if (!text || IsBinaryFormData(*text))
        return CreateFormFileEditor(std::move(text), std::move(fileName));
    return std::make_unique<TTextFileEditor>(std::move(text), std::move(fileName), std::move(children));
}
