#pragma once
// Edits the text of a form description the way the designer saves a module: only the bytes
// of the values it changes, adds or removes move; every other byte (blanks, line breaks, the
// way other values are written) stays as it was.
//
//   TFormTextEditor editor(text, "Module1.dfm"); // EParserError for a text the parser rejects
//   editor.SetValue("Storage1", "FieldMapping.ItemMapping.DataField", FormStringValue("Path"));
//   SaveTextFileAtomically(path, editor.Text());
//
// An object is named by its component name, searched in the whole tree, the root included
// ("" names the root too); names, like property names, compare without regard to the case of
// A to Z. SetValue
//  - replaces the value where it stands when the object has the property (its last setting when
//    the text sets it twice), whatever lines the old value took;
//  - else adds a line `Name = value` after the object's last property of the same dotted object
//    (FieldMapping.ItemMapping.*), else of the nearest enclosing one that has any
//    (FieldMapping.*), else after its last property, else after its header;
//    indented like the object's property lines (or its header and two spaces), ended by the
//    text's line break (the kind of its first one: CR LF, LF or CR alone; LF for none);
//  - removes the property with its whole lines when the value is the empty string or the
//    identifier nil, as a value that became empty or none is not stored;
//  - changes nothing when the value equals the one there.
// Values are written by WriteFormValueText as the text writes its own (FormTextConventions.h):
// characters beyond ASCII as #nnn codes where the text has them so, as they are where it holds
// UTF-8 or is in the ANSI code page (whose bytes a caller gives, InAnsiCodePage); a
// quote as #39 or ''; long strings split where the text splits its own; floats with eighteen
// decimals or in the short form, as the text's floats are (one that form would not read back
// as is written in its shortest form); Lazarus's ends of lists and binary values where the text
// has them. What the text does not show is written in UTF-8, with '', in the shortest form,
// unsplit, so that any string reads back as it was. Every edit
// is read back before it is kept: an edit whose text the parser would reject, or whose tree
// would differ from the old one by more than the edit, raises EFormEditError and leaves the
// text as it was; so does an unknown object, a name that is no property name, or a value that
// cannot be written.
//
// An edit costs the size of the edited object, not of the text: only the object's new text is
// read back (at its depth in the tree, between the same bytes, so that it reads as it would in
// the whole text), the text changes in place (in a new string only while another tree shares
// it), and the tree's nodes move to the changed bytes (FormTreeMove.h).
#include "platform/forms/DataSplice.h"
#include "platform/forms/FormChildIndex.h"
#include "platform/forms/FormTree.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/Exception.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EFormEditError : public Exception {
public:
    using Exception::Exception;
};

class TFormTextEditor {
public:
    TFormTextEditor(std::string text, std::string fileName);
    // The same on a text that others hold too and that reads (a module document's, which it
    // loaded): not copied until the first edit, as the editor changes a text of its own only,
    // and not parsed whole until its tree is asked for. An edit before then finds its object by
    // reading the root's children one at a time (TFormObjectStream), keeping only those that
    // hold an object of the name: a module of many megabytes is then never whole in memory
    // twice over. A text that does not read raises EParserError where its tree is asked for.
    TFormTextEditor(std::shared_ptr<const std::string> text, std::string fileName);
    // The same on a text that reads, given to the editor to change: in place once nothing else
    // holds it (its giver let go), else in a copy of its own at the first edit.
    TFormTextEditor(std::shared_ptr<std::string> text, std::string fileName);
    // The same with where the text's children stand, as the reader that gave it found them: the
    // first edit reads only the children that may hold its object too.
    TFormTextEditor(std::shared_ptr<std::string> text, std::string fileName, TFormChildIndex children);

    const std::string& Text() const { return FOwn != nullptr ? *FOwn : *FGiven; }
    // The tree of the text as it now stands.
    const TFormObject& Tree() const { return WholeTree().Root(); }
    const TFormTree& FormTree() const { return WholeTree(); }
    // Whether an edit changed the text.
    bool Modified() const { return FModified; }

    void SetValue(const std::string& objectName, const std::string& propertyName, const TFormValue& value);
    void SetValue(const std::string& objectName, const std::string& propertyName, const TFormOwnedValue& value) {
        SetValue(objectName, propertyName, value.Value());
    }
    // The same with the value as written text (`'It''s'`, `[akLeft]`, `<item ... end>`), which
    // must read as exactly one value; it goes into the text as given, its line breaks turned into
    // the text's.
    void SetValueText(const std::string& objectName, const std::string& propertyName, const std::string& valueText);
    // Removes every setting of the property with its lines; nothing when there is none.
    void RemoveProperty(const std::string& objectName, const std::string& propertyName);
    // The objects themselves, for either editor (FormFileEditor.h): AddObject adds an empty
    // object `inherited Name: TClass` (kind's keyword) among the children of the object that
    // parentName names, after its child afterName or else first, on lines of its own indented
    // as its siblings are (or its parent's properties); RenameObject changes the name in the
    // object's header. Each is read back with the whole text, and raises EFormEditError, the
    // text left as it was, when it would read back otherwise.
    void AddObject(const std::string& parentName, const std::string& afterName, TFormObjectKind kind,
                   std::string_view name, std::string_view className);
    void RenameObject(const std::string& objectName, std::string_view newName);
    // While journal is set, each edit's change of the text is added to it (DataSplice.h).
    void RecordSplices(std::vector<TDataSplice>* journal) { FJournal = journal; }
    // Takes text, which reads, in place of the text whole; its tree is parsed when asked for.
    void ReplaceText(std::string text);

private:
    // The bytes [Begin, End) of the text become Bytes.
    struct TSplice {
        std::size_t Begin = 0;
        std::size_t End = 0;
        std::string Bytes;
    };

    const TFormTree& WholeTree() const;
    const TFormTextStyle& Conventions() const;
    std::shared_ptr<const std::string> SharedText() const {
        return FOwn != nullptr ? std::shared_ptr<const std::string>(FOwn) : FGiven;
    }
    // The root's header and properties with those of its children that hold an object of the
    // name, whole, at their places in the text. The first one reads the text through and keeps
    // where each child stands and the names it holds (FChildren); the others read only the
    // children that may hold the name, so that a save of many values costs one pass.
    TFormTree PartHolding(const std::string& objectName) const;
    // After a splice of a part: the children after it, and the one it is in, move with it.
    void MoveChildren(std::size_t spliceEnd, std::int64_t delta);
    void Apply(const std::string& objectName, const std::string& propertyName, const TFormValue* value,
               const std::string* writtenText);
    // Makes the splice, which changes the object at path as same allows (FormTreeEquality.h),
    // once the whole text reads back so.
    void CommitWhole(const TSplice& splice, const std::vector<std::size_t>& path,
                     const std::function<bool(const TFormObject& after, const TFormObject& before)>& same);
    // tree: the whole tree, or a part of it that the edit leaves behind.
    void Commit(TFormTree& tree, const TSplice& splice, const std::vector<std::size_t>& path,
                const std::vector<TFormProperty>& expected);

    std::string FFileName;
    // The text: the editor's own, which it changes in place while only its tree shares it, or
    // else one others gave.
    std::shared_ptr<std::string> FOwn;
    std::shared_ptr<const std::string> FGiven;
    // The whole tree, once made.
    mutable std::optional<TFormTree> FTree;
    // Until then, where the root and its children stand (FormChildIndex.h).
    mutable std::optional<TFormChildIndex> FChildren;
    std::string FLineBreak;
    // What the text's own values show, read at the first value that depends on it.
    mutable std::optional<TFormTextStyle> FConventions;
    bool FModified = false;
    std::vector<TDataSplice>* FJournal = nullptr;
};

// The value with its strings, at any depth, in the ANSI code page (Windows-1252; a character it
// lacks as '?'), for a text in that code page: what a string typed in UTF-8 is stored as there.
TFormOwnedValue InAnsiCodePage(const TFormValue& value);

// Values as the designer stores them.
TFormOwnedValue FormStringValue(std::string_view text);
TFormOwnedValue FormIdentifierValue(std::string_view identifier); // True, clRed, a component's name, nil
TFormOwnedValue FormIntegerValue(std::int64_t value);

// A value that a designer does not store, for either editor: an empty string or a reference to
// nothing. Setting it removes the property's line.
bool IsNoValue(const TFormValue& value);
// The path of child indexes from the root to the one object of that name ("" names the root),
// for either editor; EFormEditError naming fileName when no object or several have the name.
// A name is searched in the root's scope, which a frame placed inline does not belong to: the
// frame's own components are named through it, each part of a dotted name below the object the
// part before found (Frame1.lblQry, however deep lblQry stands in Frame1).
std::vector<std::size_t> FindEditedObject(const TFormObject& tree, const std::string& objectName,
                                          const std::string& fileName);
// The same, none when no object has the name.
std::optional<std::vector<std::size_t>> FindFormObject(const TFormObject& tree, const std::string& objectName,
                                                       const std::string& fileName);
// Where either editor's AddObject puts a new child of the object at parentPath: the index after
// its child afterName, or 0 for none; EFormEditError when afterName is no child of it.
std::size_t NewChildIndex(const TFormObject& root, const std::vector<std::size_t>& parentPath,
                          const std::string& afterName, const std::string& fileName);
// Whether after is before with an empty object of that header added among its children at
// index, or with its name changed to newName: what either editor's AddObject and RenameObject
// may change.
bool AddedChild(const TFormObject& after, const TFormObject& before, std::size_t index, TFormObjectKind kind,
                std::string_view name, std::string_view className);
bool Renamed(const TFormObject& after, const TFormObject& before, std::string_view newName);
// Whether the name can name an object: an identifier.
bool IsObjectName(std::string_view name);
// The keyword an object's header starts with.
std::string_view ObjectKeyword(TFormObjectKind kind);
// Where either editor puts a property's value among an object's properties: in place of
// Current, the last setting of that name, when the object has one; else after Anchor, the last
// property of the nearest dotted object that the name shares (FieldMapping.ItemMapping.*, else
// FieldMapping.*), else the last property; with no Anchor, first, after the header.
struct TValuePlace {
    std::optional<std::size_t> Current;
    std::optional<std::size_t> Anchor;
    // The index a new property takes in the object's properties.
    std::size_t NewIndex() const { return Anchor ? *Anchor + 1 : 0; }
};
TValuePlace PlaceOfValue(const TFormObject& object, std::string_view propertyName);
