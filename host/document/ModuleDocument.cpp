/*
 * Opens a module file and turns it into live components while keeping the source, so that later
 * reads and edits work from what was read at the open. The constructor chooses the text or the
 * binary way, Load makes the root and feeds the loader the ancestors' descriptions first and the
 * module's own last, and only then are the designer and the dataset fields attached to the
 * finished root. Until Editor is first called, a text module answers questions about its tree from
 * FText; after that, and for a binary module from the start, they go to a whole tree. Several
 * const methods fill mutable members on first use.
 */
#include "host/document/ModuleDocument.h"

#include "host/document/ModuleSet.h"
#include "host/document/RootDesign.h"
#include "host/document/StandIns.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteTable.h"
#include "platform/db/live/ConnectionClasses.h"
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/ParserError.h"
#include "platform/rtl/BuildChecks.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Form.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace {

// The object passed in is not counted itself: a root with two children, one of which holds three
// more, gives 2 + 3 = 5.
std::size_t CountChildObjects(const TFormObject& object) {
    std::size_t count = object.Children.size();
    for (const TFormObject& child : object.Children)
        count += CountChildObjects(child);
    return count;
}

} // namespace

// Running out of memory names the file that took it, rather than ending in a bare bad_alloc.
TModuleDocument::TModuleDocument(std::string path, const TModuleNeighbours* neighbours,
                                 std::shared_ptr<TLiveRun> live) try
    : FPath(path) {
    // The hash of each block of the bytes read, so that what is read back of them later is
    // checked against them.
    std::vector<std::uint64_t> blocks;
    std::string bytes = ReadRegularFile(FPath, &FVersion, FormEditRoom, &blocks);
    if (IsBinaryFormData(bytes)) {
        // The editor holds the one copy of the file's bytes.
        FEditor = CreateFormFileEditor(std::move(bytes), FPath);
        // A binary module is designed through its text conversion, so that every place the host
        // names (a problem's line, a value kept) is where `convert --to text` shows it. A tree
        // that no text can hold (a name with a blank) keeps the places of its bytes.
        try {
            // Both calls may raise EConvertError, and FConverted is set only after them, so
            // FormTree never hands out a conversion that failed.
            FConversionTree = ParseFormText(WriteFormText(FEditor->Tree(), EnvironmentTextStyle(FPath)), FPath);
            FConverted = true;
        } catch (const EConvertError&) {
            // SourceText and FormTree both choose by this flag, so spans and the text they index
            // come from the same source: here the editor's own.
            FConverted = false;
        }
    } else {
        // A non-null FText marks a text module for the rest of the object's life, even after the
        // editor has taken over.
        FText = std::make_unique<TModuleText>(std::move(bytes), std::move(blocks), FPath, FVersion);
    }
    try {
        Load(neighbours);
    } catch (const std::bad_alloc&) {
        // Passed on without parsing any further, for the constructor's outer handler to add the
        // path.
        throw;
    } catch (...) {
        // The text is parsed as it is loaded, so a load error can come up before the rest has been
        // parsed. An exception raised here takes the place of the load's; otherwise the load's own
        // goes on.
        if (FText != nullptr)
            FText->RaiseSyntaxErrorFurtherOn();
        throw;
    }
    FDesigner = std::make_shared<TComponentDesigner>(*FRoot);
    FFields = std::make_unique<TDocumentFields>(*this, std::move(live));
    FFields->Attach();
} catch (const std::bad_alloc&) {
    // Uses the parameter, not FPath: when the handler of a constructor's try block runs, the
    // members are already destroyed. For the same reason FPath is copied from path and not moved.
    throw Exception(path + ": out of memory while opening the module");
}

void TModuleDocument::Load(const TModuleNeighbours* neighbours) {
    // FormTree() on a text module would make the editor and parse the whole tree, so the head
    // alone is used here.
    const TFormTree& formTree = FText != nullptr ? FText->Head() : FormTree();
    const TFormObject& tree = formTree.Root();
    FRootClassName = tree.ClassName;
    const std::string className(tree.ClassName);
    // A known class that is no module (a button as the root) is no module file.
    TClass registered = GetClass(className);
    // An unregistered class, such as a project's own TDmOrders, passes, since registered is null;
    // DesignRoot then finds what it designs as.
    if (registered != nullptr && DesignClassOf(className) == nullptr &&
        !(registered->InheritsFrom(TDataModule::StaticClass()) || registered->InheritsFrom(TCustomForm::StaticClass())))
        throw ParserErrorAt(FPath, formTree.Position(tree.HeaderSpan.Begin),
                            "a module's root must be a data module, a form or a frame, not " + className);
    // A table's database is named relative to the module file's folder; the folder's units tell
    // the root's ancestors and the frames placed here alike.
    std::filesystem::path folder = std::filesystem::absolute(FPath).parent_path();
    TFolderUnits units(folder.string());
    FRootDesign = FText != nullptr ? DesignRoot(tree, FText->Bytes(), FPath, units) : DesignRoot(tree, FPath, units);
    TClass rootClass = FRootDesign.DesignClass;
    // A registered class that can be made and has no design class of its own is made as itself;
    // otherwise the class DesignRoot chose is used.
    if (registered != nullptr && registered->Factory && DesignClassOf(className) == nullptr)
        rootClass = registered;

    TLoadOptions options;
    options.Report = &FReport;
    options.CreateStandIn = CreateStandIn;
    if (neighbours != nullptr)
        options.FindExternal = neighbours->FindExternal;
    // A frame placed here takes its components from its own module, found as an ancestor's is;
    // the modules of a frame class are found once, however many times it is placed.
    std::unordered_map<std::string, std::vector<std::string>> frameModules;
    // The callback holds references to locals of Load, so options must not be used after Load
    // returns.
    options.FrameDescriptions = [&](const TFormObject& node, TComponent& frame) {
        std::vector<TFormDescription> descriptions;
        // A frame that already has files listed was given its descriptions before, and gets none a
        // second time.
        if (FFrameFiles.contains(&frame))
            return descriptions;
        auto [known, added] = frameModules.try_emplace(std::string(node.ClassName));
        if (added)
            for (std::string& file : FrameModules(known->first, units)) {
                std::error_code error;
                // The module's own file is left out, also under another path or link, so that a
                // frame is not described by the module it is placed on. When the comparison fails,
                // it returns false and the file is kept.
                if (!std::filesystem::equivalent(file, FPath, error))
                    known->second.push_back(std::move(file));
            }
        for (const std::string& file : known->second) {
            const TSourceModule& source = SourceModule(file);
            descriptions.push_back({&source.Tree, source.File});
            FFrameFiles[&frame].push_back(file);
        }
        return descriptions;
    };
    TSQLiteBaseDirectoryScope scope(folder.string());
    try {
        TObject* made = rootClass->Factory(nullptr);
        FRoot.reset(dynamic_cast<TComponent*>(made));
        if (FRoot == nullptr) {
            // The cast gave null, so FRoot owns nothing and the object made must be freed here
            // before the exception.
            delete made;
            throw Exception(FPath + ": " + rootClass->ClassName + " is not a component class");
        }
        if (neighbours != nullptr && neighbours->RootMade)
            neighbours->RootMade(*FRoot);
        // A descendant module takes its inherited components from its ancestors' modules first.
        std::vector<TFormDescription> descriptions;
        // A root written as object takes nothing from ancestor files, even if its class has some.
        if (tree.Kind == TFormObjectKind::Inherited)
            for (const std::string& file : AncestorModules(FRootDesign)) {
                const TSourceModule& ancestor = SourceModule(file);
                FAncestorFiles.push_back(file);
                descriptions.push_back({&ancestor.Tree, ancestor.File});
            }
        // The root owns every component the descriptions make, and the report has an entry for
        // each and the root: room for them all at once.
        std::size_t objects = 0;
        // An object described both in an ancestor and in the descendant counts twice, which only
        // reserves more room: 10 in the ancestor and 4 in a binary descendant reserve 14, and 15
        // in the report with the root.
        for (const TFormDescription& description : descriptions)
            objects += CountChildObjects(description.Tree->Root());
        // The module's own objects are counted only as they come: its tree is never whole.
        if (FText != nullptr) {
            descriptions.push_back(FText->Description());
        } else {
            objects += CountChildObjects(tree);
            descriptions.push_back({&formTree, FPath});
        }
        FRoot->ReserveComponents(objects);
        FReport.Objects.reserve(objects + 1);
        LoadComponentFromDescriptions(*FRoot, descriptions, options);
    } catch (const EDatabaseError& e) {
        // Only database errors are reworded to name the file; other exceptions leave as they are.
        throw Exception(FPath + ": " + e.Message);
    }
    if (FText != nullptr)
        FText->LoadEnded();
}

const std::string& TModuleDocument::SourceText() const {
    if (FConverted)
        return FConversionTree.Text();
    return FEditor != nullptr ? FEditor->Data() : FText->Whole();
}

const TFormTree& TModuleDocument::FormTree() const { return FConverted ? FConversionTree : Editor().FormTree(); }

// FEditor can be null only for a text module, because the constructor makes a binary module's
// editor at once; so FText is there to take from. From this call on FromOpenedText is false and
// readers turn to the editor.
TFormFileEditor& TModuleDocument::Editor() const {
    if (FEditor == nullptr)
        FEditor = FText->TakeForEditor();
    return *FEditor;
}

namespace {

// Goes depth first, each object before its children, which gives the text's order. An unnamed
// object is skipped but its children are still searched. The views own no characters and depend on
// the tree.
void CollectConnectionNames(const TFormObject& root, std::vector<std::string_view>& names) {
    for (const TFormObject& child : root.Children) {
        if (!child.Name.empty() && FindConnectionClass(child.ClassName) != nullptr)
            names.push_back(child.Name);
        CollectConnectionNames(child, names);
    }
}

} // namespace

// With a whole tree at hand the names are not used and everything is returned, so a caller must
// still look for its objects in the extract.
TTreeExtract TModuleDocument::TreeHolding(const std::vector<std::string_view>& names) const {
    return FromOpenedText() ? FText->Holding(names) : TTreeExtract::Whole(FormTree());
}

TTreeExtract TModuleDocument::TreeWhere(const std::function<bool(const TFormObject& object)>& holds) const {
    return FromOpenedText() ? FText->Where(holds) : TTreeExtract::Whole(FormTree());
}

const std::vector<std::string_view>& TModuleDocument::ConnectionNames() const {
    if (FromOpenedText())
        return FText->ConnectionNames();
    if (!FConnectionNames) {
        FConnectionNames.emplace();
        CollectConnectionNames(Tree(), *FConnectionNames);
    }
    return *FConnectionNames;
}

TModuleDocument::~TModuleDocument() = default;

// Files are matched by the exact spelling of the path. Each entry is allocated on its own, so the
// tree pointers already put in descriptions stay valid while the list grows. An entry is added
// only once its file has been read and parsed.
const TModuleDocument::TSourceModule& TModuleDocument::SourceModule(const std::string& file) {
    for (const std::unique_ptr<TSourceModule>& source : FSourceModules)
        if (source->File == file)
            return *source;
    auto source = std::make_unique<TSourceModule>();
    source->File = file;
    source->Tree = ReadFormData(ReadRegularFile(file), file);
    FSourceModules.push_back(std::move(source));
    return *FSourceModules.back();
}

// Unlike SourceModule, this never reads a file.
const TFormTree* TModuleDocument::SourceTree(const std::string& file) const {
    for (const std::unique_ptr<TSourceModule>& source : FSourceModules)
        if (source->File == file)
            return &source->Tree;
    return nullptr;
}

const std::vector<std::string>& TModuleDocument::FrameFilesOf(const TComponent* frame) const {
    // Static, so that the reference returned for an unlisted frame outlives the call.
    static const std::vector<std::string> none;
    auto it = FFrameFiles.find(frame);
    return it == FFrameFiles.end() ? none : it->second;
}

// The pointers are not owned; the designer gets the roots in the same order as the neighbours.
void TModuleDocument::SetNeighbours(std::vector<TModuleDocument*> neighbours) {
    FNeighbours = std::move(neighbours);
    std::vector<TComponent*> roots;
    for (TModuleDocument* neighbour : FNeighbours)
        roots.push_back(&neighbour->Root());
    FDesigner->UseModules(std::move(roots));
}

TModuleDocument* TModuleDocument::Neighbour(const std::string& rootName) const {
    for (TModuleDocument* neighbour : FNeighbours)
        if (SameText(neighbour->Root().Name(), rootName))
            return neighbour;
    return nullptr;
}

const TLoadedObject* TModuleDocument::ObjectOf(const TComponent* component) const {
    // The index counts as current while it has as many entries as the report, so it is built on
    // the first call and again if that number differs. With components at 0x30, 0x10 and 0x20 it
    // sorts to (0x10, 1), (0x20, 2), (0x30, 0), and asking for 0x20 returns Objects[2].
    if (FObjectIndex.size() != FReport.Objects.size()) {
        FObjectIndex.clear();
        FObjectIndex.reserve(FReport.Objects.size());
        for (std::size_t i = 0; i < FReport.Objects.size(); ++i)
            FObjectIndex.push_back({FReport.Objects[i].Component, i});
        std::sort(FObjectIndex.begin(), FObjectIndex.end());
    }
    const auto it = std::lower_bound(FObjectIndex.begin(), FObjectIndex.end(), component,
                                     [](const TObjectPlace& place, const TComponent* c) { return place.first < c; });
    // The search stops at the first component not below the one asked for, which may be another
    // one, hence the comparison.
    return it == FObjectIndex.end() || it->first != component ? nullptr : &FReport.Objects[it->second];
}

TComponent* TModuleDocument::FindComponent(const std::string& name) const { return FDesigner->GetComponent(name); }

TOpenedModule::TOpenedModule(const std::string& path, const std::vector<std::string>& others, const TLiveSettings& live)
    : FModules(std::make_unique<TModuleSet>(path, others, live)) {}

TOpenedModule::~TOpenedModule() {
    // Gives up ownership without deleting, so the member's own destructor then has nothing to
    // free.
    if (!LeaksChecked)
        (void)FModules.release();
}

TModuleDocument& TOpenedModule::operator*() const { return FModules->Edited(); }

TKeptReasonName KeptReasonName(TKeptReason reason) {
    switch (reason) {
    case TKeptReason::NotAProperty:
        return {"not a property", "notAProperty"};
    case TKeptReason::NotPublished:
        return {"not published", "notPublished"};
    case TKeptReason::DesignData:
        return {"design data", "designData"};
    case TKeptReason::UnknownClass:
        return {"unknown class", "unknownClass"};
    case TKeptReason::Event:
        return {"event", "event"};
    case TKeptReason::Unconvertible:
        return {"not a value of its type", "notOfItsType"};
    case TKeptReason::Invalid:
        return {"invalid value", "invalid"};
    case TKeptReason::Unresolved:
        return {"unresolved reference", "unresolved"};
    case TKeptReason::Rejected:
        return {"refused by the property", "refused"};
    }
    return {"kept", "kept"};
}

// Three reasons can say more than their fixed words. A kept value with class TLabel reads "not a
// property of TLabel", one with no class just "not a property"; an invalid value with no Why falls
// back to "invalid value".
std::string KeptReasonText(const TKeptValue& kept) {
    if (kept.Reason == TKeptReason::NotAProperty && kept.Class != nullptr)
        return "not a property of " + kept.Class->ClassName;
    if (kept.Reason == TKeptReason::DesignData)
        return "the environment's design data";
    if (kept.Reason == TKeptReason::Invalid && !kept.Why.empty())
        return kept.Why;
    return KeptReasonName(kept.Reason).Words;
}
