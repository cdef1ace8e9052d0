#pragma once
// Edits a binary form file as the designer saves a module that came in binary: only the bytes
// of the values it changes, adds or removes move; every other value keeps its exact bytes (its
// type, its integer width, its kind of string), and the resource header's size follows the
// stream's.
//
//   TBinaryFormEditor editor(bytes, "Module1.dfm"); // EParserError for a file the reader rejects
//   editor.SetValue("Storage1", "FieldMapping.ItemMapping.DataField", FormStringValue("Path"));
//   SaveTextFileAtomically(path, editor.Data());
//
// Objects and properties are found, and values placed, as TFormTextEditor does (FormEditor.h,
// PlaceOfValue): a value replaced where it stands (its last setting), a new property after the
// last of its own dotted object, else after the object's last property, else first; an empty
// string or nil removes the property; an equal value changes nothing. A new value takes the smallest type
// that holds it, and a string that replaces a wide or UTF-8 string keeps that kind; any other
// string of more than ASCII takes the kind the file's first such string has (wide, UTF-8, or the
// ANSI code page where it holds the string), as the file writes its others. Every edit
// is read back before it is kept: one whose bytes would read back otherwise, an unknown object,
// a name that is no property name, or a value the format cannot hold raises EFormEditError and
// leaves the bytes as they were.
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/BinaryFormat.h"
#include "platform/forms/FormEditor.h"
#include "platform/forms/FormFileEditor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBinaryFormEditor : public TFormFileEditor {
public:
    TBinaryFormEditor(std::string data, std::string fileName);

    const std::string& Data() const override { return FTree.Text(); }
    const TFormObject& Tree() const override { return FTree.Root(); }
    const TFormTree& FormTree() const override { return FTree; }
    bool Modified() const override { return FModified; }
    const TBinaryFormLayout& Layout() const { return FLayout; }

    using TFormFileEditor::SetValue;
    void SetValue(const std::string& objectName, const std::string& propertyName, const TFormValue& value) override;
    void RemoveProperty(const std::string& objectName, const std::string& propertyName) override;
    void AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                   std::string_view name, std::string_view className) override;
    void RenameObject(const std::string& objectName, std::string_view newName) override;
    void RecordSplices(std::vector<TDataSplice>* journal) override { FJournal = journal; }
    void ReplaceData(std::string data) override;

private:
    struct TPatch {
        std::size_t Begin;
        std::size_t End;
        std::string Bytes;
    };

    std::string EncodeValue(const TFormValue& value, const TFormValue* replaced, const std::string& where) const;
    // Makes the patch, which changes the object at path as same allows, once the whole file
    // reads back so; the resource header's size follows.
    void CommitWhole(const TPatch& patch, const std::vector<std::size_t>& path,
                     const std::function<bool(const TFormObject& after, const TFormObject& before)>& same);
    TBinaryStringKind StringKind() const;
    void Commit(std::vector<TPatch> patches, const std::vector<std::size_t>& path,
                const std::vector<TFormProperty>& expected);

    std::string FFileName;
    // The bytes, which the tree shares; the editor changes them in place while only its tree
    // reads them too.
    std::shared_ptr<std::string> FData;
    TBinaryFormLayout FLayout;
    TFormTree FTree;
    // The kind of string the file writes a string of more than ASCII as, once asked.
    mutable std::optional<TBinaryStringKind> FStringKind;
    bool FModified = false;
    std::vector<TDataSplice>* FJournal = nullptr;
};
