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
// A text module is loaded as it is parsed, one child of the root at a time, and what is read
// of it after the load comes from its text as it was read at the open (ModuleText.h): a part of
// the tree (TreeHolding, TreeWhere), or the whole tree when asked for (Tree, FormTree, Editor:
// an editor's or the window's).
//
// The root is made as the class it designs as, and keeps its own class name (RootClassName) in
// everything the host prints and saves. Components of unknown classes are stand-ins (a dataset,
// a field, or a container of anything), told by ObjectOf(component)->Known being false. The
// tree of a binary file is that of its text conversion, whose lines and columns the host names.
#include "host/document/DocumentFields.h"
#include "host/document/ModuleText.h"
#include "host/document/RootDesign.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/forms/FormFileEditor.h"
#include "platform/forms/FormLoader.h"
#include "platform/rtl/RegularFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
    // file cannot be read or does not parse, or when a value cannot be read at all. live: what
    // the run may do to learn the datasets' fields from their databases, shared by the modules
    // opened together; null: read SQLite files only, with no connections file.
    explicit TModuleDocument(std::string path, const TModuleNeighbours* neighbours = nullptr,
                             std::shared_ptr<TLiveRun> live = nullptr);
    ~TModuleDocument();

    const std::string& Path() const { return FPath; }
    // The file as it was read, so that a save in place can tell whether it changed since.
    const TFileVersion& Version() const { return FVersion; }
    bool Binary() const { return FText == nullptr; }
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
    TTreeExtract TreeHolding(const std::vector<std::string_view>& names) const;
    // The part whose objects below the root hold each object for which holds is true: the
    // children of the root are parsed again one at a time to tell.
    TTreeExtract TreeWhere(const std::function<bool(const TFormObject& object)>& holds) const;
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
    // The tree of one of those module files (an ancestor's, a frame's), as the load read it;
    // null for another file.
    const TFormTree* SourceTree(const std::string& file) const;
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

    // The fields of the module's datasets, each given the first time anything asks.
    TDocumentFields& Fields() const { return *FFields; }

private:
    void Load(const TModuleNeighbours* neighbours);
    // Whether what is read of the tree comes from the text as it was read at the open rather
    // than from a whole tree: of a text module, until its editor is made.
    bool FromOpenedText() const { return FText != nullptr && FEditor == nullptr; }

    std::string FPath;
    TFileVersion FVersion;
    // Of a text module: its text as read at the open, which goes to the editor when that is
    // made (Editor), and which then changes it in place.
    std::unique_ptr<TModuleText> FText;
    mutable std::unique_ptr<TFormFileEditor> FEditor;
    // Of a binary module: the tree of its text conversion, when there is one.
    bool FConverted = false;
    TFormTree FConversionTree;
    // The connections' names in the whole tree, made on the first call once it is there.
    mutable std::optional<std::vector<std::string_view>> FConnectionNames;
    TRootDesign FRootDesign;
    std::string FRootClassName;
    // A module file whose components this one takes: an ancestor's, a placed frame's; read once.
    struct TSourceModule {
        std::string File;
        TFormTree Tree;
    };
    const TSourceModule& SourceModule(const std::string& file);
    std::vector<std::unique_ptr<TSourceModule>> FSourceModules;
    std::vector<std::string> FAncestorFiles;
    std::unordered_map<const TComponent*, std::vector<std::string>> FFrameFiles;
    std::vector<TModuleDocument*> FNeighbours;
    TLoadReport FReport;
    // Where each component's object stands in FReport.Objects, sorted by component: made once,
    // in one allocation, by the first ObjectOf (the window asks; check and inspect never do).
    using TObjectPlace = std::pair<const TComponent*, std::size_t>;
    mutable std::vector<TObjectPlace> FObjectIndex;
    // Before the root, so that it outlives the datasets that may still name it as their source.
    std::unique_ptr<TDocumentFields> FFields;
    std::unique_ptr<TComponent> FRoot;
    std::shared_ptr<TComponentDesigner> FDesigner;
};

// The module that a command opens, after which the process ends. Freeing a module of thousands of
// components takes about as long as loading it and gives nothing back to anyone: the
// components hold no outside resource (a table reads its database while it loads and keeps
// no connection). So it is left to the end of the process, unfreed, except in a build that
// checks for leaks, where it is freed as any other.
// The modules opened beside it (--module, and those its references name) go the same way.
class TModuleSet;
class TOpenedModule {
public:
    explicit TOpenedModule(const std::string& path, const std::vector<std::string>& others = {},
                           const TLiveSettings& live = {});
    ~TOpenedModule();
    TModuleDocument& operator*() const;
    const TModuleSet& Modules() const { return *FModules; }

private:
    std::unique_ptr<TModuleSet> FModules;
};

// How inspect and the designer say why a value was kept: "not a property of TLabel", "event",
// "not a value of Boolean".
std::string KeptReasonText(const TKeptValue& kept);

// A reason as inspect's summary counts it, whatever the class: its words ("not a property",
// "design data"), and its key in JSON.
struct TKeptReasonName {
    const char* Words;
    const char* Key;
};
TKeptReasonName KeptReasonName(TKeptReason reason);
// Every reason, in the order the summary lists them.
inline constexpr TKeptReason KeptReasons[] = {
    TKeptReason::NotAProperty, TKeptReason::NotPublished, TKeptReason::DesignData,
    TKeptReason::UnknownClass, TKeptReason::Event,        TKeptReason::Unconvertible,
    TKeptReason::Invalid,      TKeptReason::Unresolved,   TKeptReason::Rejected};
