#pragma once
// A user's module file opened for design, as a designer opens it: a text or a binary form
// file, read once into the one format-preserving editor that every save goes through, and
// loaded tolerantly (FormLoader.h), so that what the host does not model is kept as written
// and reported, never refused or lost.
//
//   TModuleDocument document("DmOrders.dfm");   // Exception naming file and line on bad input
//   document.RootDesign().DesignClass;          // TDataModule, TForm or TFrame, and why
//   for (const TLoadedObject& o : document.Objects())  // the root first, in the text's order
//       o.ClassName, o.Known, o.Kept;           // class as written; values kept (name, text, line)
//   document.Editor().SetValue(...);            // then save document.Editor().Data()
//
// The root is made as the class it designs as, and keeps its own class name (RootClassName) in
// everything the host prints and saves. Components of unknown classes are stand-ins (a dataset,
// a field, or a container of anything), told by ObjectOf(component)->Known being false. The
// tree of a binary file is that of its text conversion, whose lines and columns the host names.
#include "host/RootDesign.h"
#include "platform/classes/FormFileEditor.h"
#include "platform/classes/FormLoader.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/rtl/RegularFile.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TModuleDocument {
public:
    // Raises an Exception naming the file (and line and column where there is one) when the
    // file cannot be read or does not parse, or when a value cannot be read at all.
    explicit TModuleDocument(std::string path);
    ~TModuleDocument();

    const std::string& Path() const { return FPath; }
    // The file's bytes as read, binary or text; Editor().Data() is what a save writes.
    const std::string& Text() const { return FText; }
    // The file as it was read, so that a save in place can tell whether it changed since.
    const TFileVersion& Version() const { return FVersion; }
    bool Binary() const { return FBinary; }
    // The text that the tree's spans index: the file's, or a binary file's text conversion.
    const std::string& SourceText() const { return FConversionText.empty() ? FText : FConversionText; }
    // The tree the components were loaded from (of the text conversion for a binary file).
    const TFormObject& Tree() const { return FBinary ? FConversionTree : FEditor->Tree(); }
    TFormFileEditor& Editor() const { return *FEditor; }
    TComponent& Root() const { return *FRoot; }
    const std::shared_ptr<TComponentDesigner>& Designer() const { return FDesigner; }

    const TRootDesign& RootDesign() const { return FRootDesign; }
    // The ancestors' module files whose components a descendant module took, farthest first.
    const std::vector<std::string>& AncestorFiles() const { return FAncestorFiles; }
    const std::string& RootClassName() const { return FRootClassName; }
    // Every object of the description, the root first, in the text's order.
    const std::vector<TLoadedObject>& Objects() const { return FReport.Objects; }
    // The object of that component, or null for one the description does not name.
    const TLoadedObject* ObjectOf(const TComponent* component) const;

    // The component of that name (the root included), or null.
    TComponent* FindComponent(const std::string& name) const;

private:
    std::string FPath;
    std::string FText;
    TFileVersion FVersion;
    bool FBinary = false;
    std::unique_ptr<TFormFileEditor> FEditor;
    std::string FConversionText;
    TFormObject FConversionTree;
    TRootDesign FRootDesign;
    std::string FRootClassName;
    struct TAncestor {
        std::string Text;
        TFormObject Tree;
    };
    std::vector<std::unique_ptr<TAncestor>> FAncestors;
    std::vector<std::string> FAncestorFiles;
    TLoadReport FReport;
    // Where each component's object stands in FReport.Objects, sorted by component: made once
    // in one allocation, rather than a node for each of a module's thousands.
    using TObjectPlace = std::pair<const TComponent*, std::size_t>;
    std::vector<TObjectPlace> FObjectIndex;
    std::unique_ptr<TComponent> FRoot;
    std::shared_ptr<TComponentDesigner> FDesigner;
};

// The document of a command after which the process ends. Freeing a module of thousands of
// components takes about as long as loading it and gives nothing back to anyone: the
// components hold no outside resource (a table reads its database while it loads and keeps
// no connection). So it is left to the end of the process, unfreed, except in a build that
// checks for leaks, where it is freed as any other.
class TLastDocument {
public:
    explicit TLastDocument(std::string path);
    ~TLastDocument();
    TModuleDocument& operator*() const { return *FDocument; }

private:
    std::unique_ptr<TModuleDocument> FDocument;
};

// The whole content of a regular file, of at most MaxRegularFileBytes; raises an EInOutError
// naming it and the cause.
std::string ReadTextFile(const std::string& path);

// How inspect and the designer name a kept value's reason ("not published", "event").
const char* KeptReasonName(TKeptReason reason);
