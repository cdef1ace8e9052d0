#pragma once
// A user's module file opened for design, as a designer opens it: a text or a binary form
// file, read once into the one format-preserving editor that every save goes through, and
// loaded tolerantly (FormLoader.h), so that what the host does not model is kept as written
// and reported, never refused or lost.
//
//   TModuleDocument document("DmOrders.dfm");   // Exception naming file and line on bad input
//   document.RootDesign().DesignClass;          // TDataModule, TForm or TFrame, and why
//   for (const TLoadedObject& o : document.Objects())  // the root first, in the text's order
//       o.ClassName(), o.Known, document.KeptOf(o); // class as written; values kept (name, text, line)
//   document.Editor().SetValue(...);            // then save document.Editor().Data()
//
// A text module is loaded as it is parsed, one child of the root at a time, so that its tree
// never stands whole beside its components (TFormObjectStream); what is read of the tree after
// the load comes from a part of it parsed again (TreeHolding, TreeWhere), and the whole tree is
// parsed only when asked for (Tree, FormTree, Editor: an editor's or the window's). Nor does its
// text: what the stream has passed is given back to the system as the load goes on
// (ReleasedText.h), and read back from the file where a part, a line or the editor needs it.
//
// The root is made as the class it designs as, and keeps its own class name (RootClassName) in
// everything the host prints and saves. Components of unknown classes are stand-ins (a dataset,
// a field, or a container of anything), told by ObjectOf(component)->Known being false. The
// tree of a binary file is that of its text conversion, whose lines and columns the host names.
#include "host/document/RootDesign.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/rtl/RegularFile.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TReleasedText;

// Objects of a module's tree, as a reader after the load asks for them: the whole tree when
// the document has it, else the root (its header and properties) with those children of it
// that hold what was asked for, parsed again, in the text's order; their spans and views are
// those of the whole tree. What holds the first object of a name in the whole tree holds it as
// the first in the part too. A part views the document's text: it is valid only until the
// document's Editor() is first made, which then edits that text in place.
class TTreePart {
public:
    const TFormTree& FormTree() const { return FWhole != nullptr ? *FWhole : FPart; }
    const TFormObject& Root() const { return FormTree().Root(); }

private:
    friend class TModuleDocument;
    const TFormTree* FWhole = nullptr;
    TFormTree FPart;
};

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
    const std::string& SourceText() const;
    // The tree the components were loaded from (of the text conversion for a binary file),
    // whole: of a text module it is parsed on the first call (the editor's).
    const TFormObject& Tree() const { return FormTree().Root(); }
    // The same with its text, which tells the line and column of a span.
    const TFormTree& FormTree() const;
    // Made on the first call, for a text module.
    TFormFileEditor& Editor() const;
    // The part of the tree that holds the first object of each of the names (compared as
    // SameText does), for a reader that needs those only.
    TTreePart TreeHolding(const std::vector<std::string_view>& names) const;
    // The part whose objects below the root hold each object for which holds is true: the
    // children of the root are parsed again one at a time to tell.
    TTreePart TreeWhere(const std::function<bool(const TFormObject& object)>& holds) const;
    // The names of the objects below the root whose class is a connection the host understands
    // (ConnectionClasses.h), in the text's order.
    const std::vector<std::string_view>& ConnectionNames() const;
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
    // The values an object of Objects kept as written.
    const std::vector<TKeptValue>& KeptOf(const TLoadedObject& object) const { return FReport.KeptOf(object); }
    // The object of that component, or null for one the description does not name.
    const TLoadedObject* ObjectOf(const TComponent* component) const;

    // The component of that name (the root included), or null.
    TComponent* FindComponent(const std::string& name) const;

private:
    void Load(const TModuleNeighbours* neighbours);
    // Takes in what a child of the root loaded from the stream holds, for TreeHolding.
    void IndexChild(const TFormObject& child);
    void IndexObject(const TFormObject& object, std::uint32_t child);
    // Gives back the text before the child that the stream just read, once there is enough.
    void ReleaseBehind(const TFormObject& child);
    // Raises the syntax error of the whole text, read back first, when any of it is given back.
    void ThrowSyntaxErrorOfWholeText() const;
    TTreePart Part(std::vector<std::uint32_t> children) const;
    // The whole tree as a part: of a module not streamed, or one whose editor holds the tree.
    TTreePart WholeTree() const;

    std::string FPath;
    TFileVersion FVersion;
    bool FBinary = false;
    // Of a text module: its text, and the stream it was loaded from, whose Head stays; both go
    // to the editor when it is made (Editor), which then changes the text in place.
    mutable std::shared_ptr<std::string> FText;
    mutable std::unique_ptr<TFormObjectStream> FStream;
    // What of the text is given back, and up to where the load gave it back.
    mutable std::shared_ptr<TReleasedText> FReleased;
    std::uint32_t FReleasedTo = 0;
    // Where each child of the root stands, and for each named object below the root the hash
    // of its name (TTextHash) and the child that holds it, sorted.
    std::vector<TFormSpan> FChildSpans;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> FNamed;
    mutable std::vector<std::string_view> FConnectionNames;
    // Of a streamed load: their own copies, as the text they were read from is given back;
    // kept for the document's life, as the names given out may still be looked at.
    std::vector<std::string> FConnectionNameCopies;
    // While the load indexes: whether a class is a connection's. Its names are copies, as the
    // text of the children the load passed is given back while it goes on.
    std::unordered_map<std::string, bool, TTextHash, TTextEqual> FConnectionClasses;
    mutable bool FConnectionNamesMade = false;
    mutable std::unique_ptr<TFormFileEditor> FEditor;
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

// How inspect and the designer name a kept value's reason ("not published", "event").
const char* KeptReasonName(TKeptReason reason);
