#pragma once
// An editor of a form file in whichever format it came, for a designer that saves a module in
// the format it was read in: the text editor (FormEditor.h) for a text description, the binary
// editor (BinaryFormEditor.h) for a binary form file. Both change only what an edit touches.
#include "platform/forms/DataSplice.h"
#include "platform/forms/FormChildIndex.h"
#include "platform/forms/FormTree.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TFormFileEditor {
public:
    virtual ~TFormFileEditor() = default;

    // The file's bytes as they now stand.
    virtual const std::string& Data() const = 0;
    virtual const TFormObject& Tree() const = 0;
    // The tree with its text, which tells the line and column of a span.
    virtual const TFormTree& FormTree() const = 0;
    virtual bool Modified() const = 0;
    virtual void SetValue(const std::string& objectName, const std::string& propertyName, const TFormValue& value) = 0;
    void SetValue(const std::string& objectName, const std::string& propertyName, const TFormOwnedValue& value) {
        SetValue(objectName, propertyName, value.Value());
    }
    virtual void RemoveProperty(const std::string& objectName, const std::string& propertyName) = 0;
    // An empty object of that kind, name and class added among the children of the object
    // parentName names, after its child afterName or else first; the name of an object changed
    // in its header (FormEditor.h).
    virtual void AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                           std::string_view name, std::string_view className) = 0;
    virtual void RenameObject(const std::string& objectName, std::string_view newName) = 0;
    // While journal is set, each change the editor makes to the data is added to it, in order,
    // so that a designer can take the data back to what it was (SplicedData); null stops it.
    virtual void RecordSplices(std::vector<TDataSplice>* journal) = 0;
    // Takes data in place of the data whole: an earlier or a later state of the same file, which
    // reads (SplicedData of a journal the editor kept). The tree is then that of the new data.
    virtual void ReplaceData(std::string data) = 0;
};

// The editor for the data's format, told by its first bytes; EParserError when it does not read.
std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::string data, std::string fileName);
// The same on data that others hold too, which a text editor copies only at its first edit.
std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<const std::string> data, std::string fileName);
// The same on data given to the editor to change, which a text editor changes in place once
// nothing else holds it.
std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<std::string> data, std::string fileName);
// The same on a text whose children a reader found (FormChildIndex.h).
std::unique_ptr<TFormFileEditor> CreateFormFileEditor(std::shared_ptr<std::string> text, std::string fileName,
                                                      TFormChildIndex children);

// The capacity beyond its size that data to be edited is best read with (ReadRegularFile's
// room): the text editor changes its text in place, and a text with no room left is copied
// whole to grow by one byte.
constexpr std::size_t FormEditRoom = 64u << 10;
