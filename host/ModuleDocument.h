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

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// What a module opened beside others (ModuleSet.h) asks of them while it loads: the component
// that a reference into another module names (DmMain.qryOrders). RootMade tells them of the
// module's own root before its references are resolved, so that a module opened for one of
// them can refer back to it.
struct TModuleNeighbours {
    std::function<void(TComponent& root)> RootMade;
    std::function<TComponent*(const std::string& reference)> FindExternal;
};

class TModuleDocument {
public:
    // Raises an Exception naming the file (and line and column where there is one) when the
    // file cannot be read or does not parse, or when a value cannot be read at all.
    explicit TModuleDocument(std::string path, const TModuleNeighbours* neighbours = nullptr);
    ~TModuleDocument();

    const std::string& Path() const { return FPath; }
    // The file as it was read, so that a save in place can tell whether it changed since.
    const TFileVersion& Version() const { return FVersion; }
    bool Binary() const { return FBinary; }
    // The text that the tree's spans index: the editor's (the file's, as edited), or a binary
    // file's text conversion. Editor().Data() is what a save writes.
    const std::string& SourceText() const { return FConverted ? FConversionTree.Text() : FEditor->Data(); }
    // The tree the components were loaded from (of the text conversion for a binary file).
    const TFormObject& Tree() const { return FormTree().Root(); }
    // The same with its text, which tells the line and column of a span.
    const TFormTree& FormTree() const { return FConverted ? FConversionTree : FEditor->FormTree(); }
    TFormFileEditor& Editor() const { return *FEditor; }
    TComponent& Root() const { return *FRoot; }
    const std::shared_ptr<TComponentDesigner>& Designer() const { return FDesigner; }

    const TRootDesign& RootDesign() const { return FRootDesign; }
    // The ancestors' module files whose components a descendant module took, farthest first.
    const std::vector<std::string>& AncestorFiles() const { return FAncestorFiles; }
    // The frame modules whose components a frame placed on this module took, farthest first;
    // empty for a frame whose module was not found, and for any other component.
    const std::vector<std::string>& FrameFilesOf(const TComponent* frame) const;
    const std::string& RootClassName() const { return FRootClassName; }
    // The other modules opened with this one, whose components its references and its
    // designer reach by their module's name (DmMain.ItemSource).
    const std::vector<TModuleDocument*>& Neighbours() const { return FNeighbours; }
    void SetNeighbours(std::vector<TModuleDocument*> neighbours);
    // The neighbour whose root has that name, or null.
    TModuleDocument* Neighbour(const std::string& rootName) const;
    // Every object of the description, the root first, in the text's order.
    const std::vector<TLoadedObject>& Objects() const { return FReport.Objects; }
    // The object of that component, or null for one the description does not name.
    const TLoadedObject* ObjectOf(const TComponent* component) const;

    // The component of that name (the root included), or null.
    TComponent* FindComponent(const std::string& name) const;

private:
    std::string FPath;
    TFileVersion FVersion;
    bool FBinary = false;
    std::unique_ptr<TFormFileEditor> FEditor;
    bool FConverted = false;
    TFormTree FConversionTree;
    TRootDesign FRootDesign;
    std::string FRootClassName;
    // A module file that lends its components: an ancestor's, a frame's; read once.
    struct TLender {
        std::string File;
        TFormTree Tree;
    };
    const TLender& Lender(const std::string& file);
    std::vector<std::unique_ptr<TLender>> FLenders;
    std::vector<std::string> FAncestorFiles;
    std::unordered_map<const TComponent*, std::vector<std::string>> FFrameFiles;
    std::vector<TModuleDocument*> FNeighbours;
    TLoadReport FReport;
    // Where each component's object stands in FReport.Objects, sorted by component: made once,
    // in one allocation, by the first ObjectOf (the window asks; check and inspect never do).
    using TObjectPlace = std::pair<const TComponent*, std::size_t>;
    mutable std::vector<TObjectPlace> FObjectIndex;
    std::unique_ptr<TComponent> FRoot;
    std::shared_ptr<TComponentDesigner> FDesigner;
};

// The document of a command after which the process ends. Freeing a module of thousands of
// components takes about as long as loading it and gives nothing back to anyone: the
// components hold no outside resource (a table reads its database while it loads and keeps
// no connection). So it is left to the end of the process, unfreed, except in a build that
// checks for leaks, where it is freed as any other.
// The modules opened beside it (--module, and those its references name) go the same way.
class TModuleSet;
class TLastDocument {
public:
    explicit TLastDocument(const std::string& path, const std::vector<std::string>& others = {});
    ~TLastDocument();
    TModuleDocument& operator*() const;
    const TModuleSet& Modules() const { return *FModules; }

private:
    std::unique_ptr<TModuleSet> FModules;
};

// The whole content of a regular file, of at most MaxRegularFileBytes; raises an EInOutError
// naming it and the cause.
std::string ReadTextFile(const std::string& path);

// How inspect and the designer name a kept value's reason ("not published", "event").
const char* KeptReasonName(TKeptReason reason);
