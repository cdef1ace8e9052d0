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
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/BuildChecks.h"
#include "platform/rtl/RadixSort.h"
#include "platform/rtl/ReleasedText.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Form.h"

#include <algorithm>
#include <filesystem>
#include <new>

namespace {

std::size_t CountChildObjects(const TFormObject& object) {
    std::size_t count = object.Children.size();
    for (const TFormObject& child : object.Children)
        count += CountChildObjects(child);
    return count;
}

// Whether the child of the root that stands at span passes test, parsed again into scratch
// (cleared first). A child read back from the file only for the test is given back again, so
// that the whole text never stands at once.
template <class Test>
bool ChildPasses(const TFormTree& head, TReleasedText& released, TFormSpan span, TFormArena& scratch, Test test) {
    scratch.Clear();
    const bool wasReleased = released.Released(span.Begin, span.End);
    if (test(ParseFormObjectAt(head, span, scratch)))
        return true;
    if (wasReleased)
        released.Release(span.Begin, span.End);
    return false;
}

} // namespace

// Running out of memory names the file that took it, rather than ending in a bare bad_alloc.
TModuleDocument::TModuleDocument(std::string path, const TModuleNeighbours* neighbours) try : FPath(path) {
    std::string text = ReadRegularFile(FPath, &FVersion, FormEditRoom);
    FBinary = IsBinaryFormData(text);
    if (FBinary) {
        // The editor holds the one copy of the file's bytes.
        FEditor = CreateFormFileEditor(std::move(text), FPath);
        // A binary module is designed through its text conversion, so that every place the host
        // names (a problem's line, a value kept) is where `convert --to text` shows it. A tree
        // that no text can hold (a name with a blank) keeps the places of its bytes.
        try {
            FConversionTree = ParseFormText(WriteEnvironmentFormText(FEditor->Tree()), FPath);
            FConverted = true;
        } catch (const EConvertError&) {
            FConverted = false;
        }
    } else {
        // The document holds the one copy of the text, which the stream, the parts and an
        // editor share.
        FText = std::make_shared<std::string>(std::move(text));
        FStream = std::make_unique<TFormObjectStream>(FText, FPath);
        FReleased = std::make_shared<TReleasedText>(*FText, FPath, FVersion);
        FStream->Head().UseReleasedText(FReleased);
    }
    try {
        Load(neighbours);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        // A syntax error further on is the module's error, as when the text was read whole
        // before anything else.
        try {
            if (FStream != nullptr && !FStream->Ended() && !FStream->Failed())
                FStream->Finish();
        } catch (const EParserError&) {
            ThrowSyntaxErrorOfWholeText();
            throw;
        }
        if (FStream != nullptr && FStream->Failed())
            ThrowSyntaxErrorOfWholeText();
        throw;
    }
    FDesigner = std::make_shared<TComponentDesigner>(*FRoot);
} catch (const std::bad_alloc&) {
    throw Exception(path + ": out of memory while opening the module");
}

void TModuleDocument::Load(const TModuleNeighbours* neighbours) {
    const TFormTree& formTree = FStream != nullptr ? FStream->Head() : FormTree();
    const TFormObject& tree = formTree.Root();
    FRootClassName = tree.ClassName;
    const std::string className(tree.ClassName);
    // A known class that is no module (a button as the root) is no module file.
    TClass registered = GetClass(className);
    if (registered != nullptr && DesignClassOf(className) == nullptr &&
        !(registered->InheritsFrom(TDataModule::StaticClass()) || registered->InheritsFrom(TCustomForm::StaticClass())))
        throw ParserErrorAt(FPath, formTree.Position(tree.HeaderSpan.Begin),
                            "a module's root must be a data module, a form or a frame, not " + className);
    // A table's database is named relative to the module file's folder; the folder's units tell
    // the root's ancestors and the frames placed here alike.
    std::filesystem::path folder = std::filesystem::absolute(FPath).parent_path();
    TFolderUnits units(folder.string());
    FRootDesign = FStream != nullptr ? DesignRoot(tree, FText, FPath, units) : DesignRoot(tree, FPath, units);
    TClass rootClass = FRootDesign.DesignClass;
    if (registered != nullptr && registered->Factory && DesignClassOf(className) == nullptr)
        rootClass = registered;

    TLoadOptions options;
    options.Report = &FReport;
    options.CreateStandIn = CreateStandIn;
    if (neighbours != nullptr)
        options.FindExternal = neighbours->FindExternal;
    // A frame placed here takes its components from its own module, found as an ancestor's is.
    options.FrameDescriptions = [&](const TFormObject& node, TComponent& frame) {
        std::vector<TFormDescription> descriptions;
        if (FFrameFiles.contains(&frame))
            return descriptions;
        for (const std::string& file : FrameModules(std::string(node.ClassName), units)) {
            std::error_code error;
            if (std::filesystem::equivalent(file, FPath, error))
                continue;
            const TLender& lender = Lender(file);
            descriptions.push_back({&lender.Tree, lender.File});
            FFrameFiles[&frame].push_back(file);
        }
        return descriptions;
    };
    TSQLiteBaseDirectoryScope scope(folder.string());
    try {
        TObject* made = rootClass->Factory(nullptr);
        FRoot.reset(dynamic_cast<TComponent*>(made));
        if (FRoot == nullptr) {
            delete made;
            throw Exception(FPath + ": " + rootClass->ClassName + " is not a component class");
        }
        if (neighbours != nullptr && neighbours->RootMade)
            neighbours->RootMade(*FRoot);
        // A descendant module takes its inherited components from its ancestors' modules first.
        std::vector<TFormDescription> descriptions;
        if (tree.Kind == TFormObjectKind::Inherited)
            for (const std::string& file : AncestorModules(FRootDesign)) {
                const TLender& ancestor = Lender(file);
                FAncestorFiles.push_back(file);
                descriptions.push_back({&ancestor.Tree, ancestor.File});
            }
        // The root owns every component the descriptions make, and the report has an entry for
        // each and the root: room for them all at once.
        std::size_t objects = 0;
        for (const TFormDescription& description : descriptions)
            objects += CountChildObjects(description.Tree->Root());
        // The module's own objects are counted only as they come: its tree is never whole.
        if (FStream != nullptr) {
            descriptions.push_back(
                {&formTree, FPath, FStream.get(), [this](const TFormObject& child) { IndexChild(child); }});
        } else {
            objects += CountChildObjects(tree);
            descriptions.push_back({&formTree, FPath});
        }
        FRoot->ReserveComponents(objects);
        FReport.Objects.reserve(objects + 1);
        LoadComponentFromDescriptions(*FRoot, descriptions, options);
    } catch (const EDatabaseError& e) {
        throw Exception(FPath + ": " + e.Message);
    }
    // Nothing of the children is viewed any longer: the last ones go too.
    if (FReleased != nullptr && !FChildSpans.empty())
        FReleased->Release(FReleasedTo, FChildSpans.back().End);
    FConnectionNames.assign(FConnectionNameCopies.begin(), FConnectionNameCopies.end());
    RadixSortPairs(FNamed);
    FConnectionClasses = {};
    FConnectionNamesMade = FStream != nullptr;
}

void TModuleDocument::IndexChild(const TFormObject& child) {
    const auto index = static_cast<std::uint32_t>(FChildSpans.size());
    FChildSpans.push_back(child.Span);
    IndexObject(child, index);
    ReleaseBehind(child);
}

void TModuleDocument::ReleaseBehind(const TFormObject& child) {
    if (FReleased == nullptr)
        return;
    // The line of the child's end, counted on from where the load counted last while its
    // bytes are still there, lets lines be counted after the text before it is gone.
    const TFormTree& head = FStream->Head();
    FReleased->MarkLine(child.Span.End, static_cast<std::uint32_t>(head.Line(child.Span.End) - 1));
    if (FChildSpans.size() == 1)
        FReleasedTo = child.Span.Begin;
    // What the stream passed before this child is looked at no more: the load keeps copies of
    // what it needs later. A megabyte at a time, but for a reader that checks the rest of the
    // host for views of it (BRELT_RELEASED_TEXT=poison), for which every child counts.
    constexpr std::uint32_t Batch = 1u << 20;
    if (child.Span.Begin - FReleasedTo >= (TReleasedText::Poisoning() ? 1u : Batch)) {
        FReleased->Release(FReleasedTo, child.Span.Begin);
        FReleasedTo = child.Span.Begin;
    }
}

void TModuleDocument::ThrowSyntaxErrorOfWholeText() const {
    // The stream's error counts its line from the text's start, which may be given back by then:
    // the text is read back and parsed whole, for the same error at its true line.
    if (FReleased == nullptr || FReleased->ReleasedBytes() == 0)
        return;
    FReleased->RestoreAll();
    (void)ParseFormText(std::shared_ptr<const std::string>(FText), FPath);
}

void TModuleDocument::IndexObject(const TFormObject& object, std::uint32_t child) {
    if (!object.Name.empty()) {
        FNamed.push_back({static_cast<std::uint32_t>(TTextHash{}(object.Name)), child});
        // A module has few classes and thousands of objects: each class is looked up once.
        auto known = FConnectionClasses.find(object.ClassName);
        if (known == FConnectionClasses.end())
            known = FConnectionClasses
                        .emplace(std::string(object.ClassName), FindConnectionClass(object.ClassName) != nullptr)
                        .first;
        if (known->second)
            FConnectionNameCopies.emplace_back(object.Name);
    }
    for (const TFormObject& inner : object.Children)
        IndexObject(inner, child);
}

const std::string& TModuleDocument::SourceText() const {
    if (FConverted)
        return FConversionTree.Text();
    if (FEditor == nullptr && FReleased != nullptr)
        FReleased->RestoreAll();
    return FEditor != nullptr ? FEditor->Data() : *FText;
}

const TFormTree& TModuleDocument::FormTree() const { return FConverted ? FConversionTree : Editor().FormTree(); }

TFormFileEditor& TModuleDocument::Editor() const {
    if (FEditor == nullptr) {
        // The editor reads and edits the whole text: all of it comes back, and none goes again.
        if (FReleased != nullptr) {
            try {
                FReleased->RestoreAll();
            } catch (const EInOutError&) {
                throw;
            } catch (const Exception& e) {
                // What an editor would save is not what the file holds: as a save that finds the
                // file changed says.
                throw EFileChangedError(e.Message + "; nothing written", FPath, 0);
            }
            FReleased.reset();
        }
        if (FStream != nullptr && FStream->Ended()) {
            // The text is the editor's from now on, so that an edit changes it in place rather
            // than in a copy of the module: what viewed it (the stream's head, the connections'
            // names) is let go, and what reads the tree after this reads the editor's.
            FStream.reset();
            FConnectionNames.clear();
            FConnectionNamesMade = false;
            FEditor = CreateFormFileEditor(std::move(FText), FPath);
        } else {
            FEditor = CreateFormFileEditor(std::shared_ptr<const std::string>(FText), FPath);
        }
    }
    return *FEditor;
}

TTreePart TModuleDocument::Part(std::vector<std::uint32_t> children) const {
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    TTreePart part;
    part.FPart = TFormTree(FText, false);
    part.FPart.UseReleasedText(FReleased);
    TFormArena& arena = part.FPart.Arena();
    std::vector<TFormObject> objects;
    objects.reserve(children.size());
    for (std::uint32_t child : children)
        objects.push_back(ParseFormObjectAt(FStream->Head(), FChildSpans[child], arena));
    // The root's own nodes are the head's, which the document keeps.
    part.FPart.Root() = FStream->Head().Root();
    part.FPart.Root().Children = arena.Copy(objects);
    return part;
}

namespace {

bool HoldsObjectWhere(const TFormObject& object, const std::function<bool(const TFormObject&)>& holds) {
    if (holds(object))
        return true;
    return std::any_of(object.Children.begin(), object.Children.end(),
                       [&](const TFormObject& child) { return HoldsObjectWhere(child, holds); });
}

void CollectConnectionNames(const TFormObject& root, std::vector<std::string_view>& names) {
    for (const TFormObject& child : root.Children) {
        if (!child.Name.empty() && FindConnectionClass(child.ClassName) != nullptr)
            names.push_back(child.Name);
        CollectConnectionNames(child, names);
    }
}

} // namespace

TTreePart TModuleDocument::WholeTree() const {
    TTreePart whole;
    whole.FWhole = &FormTree();
    return whole;
}

TTreePart TModuleDocument::TreeHolding(const std::vector<std::string_view>& names) const {
    if (FStream == nullptr || FEditor != nullptr)
        return WholeTree();
    std::vector<std::uint32_t> children;
    TFormArena scratch;
    for (std::string_view name : names) {
        if (name.empty())
            continue;
        const auto hash = static_cast<std::uint32_t>(TTextHash{}(name));
        auto it = std::lower_bound(FNamed.begin(), FNamed.end(), std::pair<std::uint32_t, std::uint32_t>{hash, 0});
        // Names of one hash in the text's order: the first child that holds the name (another
        // may only share its hash).
        for (; it != FNamed.end() && it->first == hash; ++it) {
            // Another name may share the hash.
            if (ChildPasses(FStream->Head(), *FReleased, FChildSpans[it->second], scratch,
                            [&](const TFormObject& child) { return HoldsObjectNamed(child, name); })) {
                children.push_back(it->second);
                break;
            }
        }
    }
    return Part(std::move(children));
}

TTreePart TModuleDocument::TreeWhere(const std::function<bool(const TFormObject& object)>& holds) const {
    if (FStream == nullptr || FEditor != nullptr)
        return WholeTree();
    std::vector<std::uint32_t> children;
    TFormArena scratch;
    for (std::uint32_t i = 0; i < FChildSpans.size(); ++i)
        if (ChildPasses(FStream->Head(), *FReleased, FChildSpans[i], scratch,
                        [&](const TFormObject& child) { return HoldsObjectWhere(child, holds); }))
            children.push_back(i);
    return Part(std::move(children));
}

const std::vector<std::string_view>& TModuleDocument::ConnectionNames() const {
    if (!FConnectionNamesMade) {
        CollectConnectionNames(Tree(), FConnectionNames);
        FConnectionNamesMade = true;
    }
    return FConnectionNames;
}

TModuleDocument::~TModuleDocument() = default;

const TModuleDocument::TLender& TModuleDocument::Lender(const std::string& file) {
    for (const std::unique_ptr<TLender>& lender : FLenders)
        if (lender->File == file)
            return *lender;
    auto lender = std::make_unique<TLender>();
    lender->File = file;
    lender->Tree = ReadFormData(ReadRegularFile(file), file);
    FLenders.push_back(std::move(lender));
    return *FLenders.back();
}

const std::vector<std::string>& TModuleDocument::FrameFilesOf(const TComponent* frame) const {
    static const std::vector<std::string> none;
    auto it = FFrameFiles.find(frame);
    return it == FFrameFiles.end() ? none : it->second;
}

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
    if (FObjectIndex.size() != FReport.Objects.size()) {
        FObjectIndex.clear();
        FObjectIndex.reserve(FReport.Objects.size());
        for (std::size_t i = 0; i < FReport.Objects.size(); ++i)
            FObjectIndex.push_back({FReport.Objects[i].Component, i});
        std::sort(FObjectIndex.begin(), FObjectIndex.end());
    }
    const auto it = std::lower_bound(FObjectIndex.begin(), FObjectIndex.end(), component,
                                     [](const TObjectPlace& place, const TComponent* c) { return place.first < c; });
    return it == FObjectIndex.end() || it->first != component ? nullptr : &FReport.Objects[it->second];
}

TComponent* TModuleDocument::FindComponent(const std::string& name) const { return FDesigner->GetComponent(name); }

TLastDocument::TLastDocument(const std::string& path, const std::vector<std::string>& others)
    : FModules(std::make_unique<TModuleSet>(path, others)) {}

TLastDocument::~TLastDocument() {
    if (!LeaksChecked)
        (void)FModules.release();
}

TModuleDocument& TLastDocument::operator*() const { return FModules->Edited(); }

const char* KeptReasonName(TKeptReason reason) {
    switch (reason) {
    case TKeptReason::NotPublished:
        return "not published";
    case TKeptReason::UnknownClass:
        return "unknown class";
    case TKeptReason::Event:
        return "event";
    case TKeptReason::Unconvertible:
        return "not a value of its type";
    case TKeptReason::Unresolved:
        return "unresolved reference";
    case TKeptReason::Rejected:
        return "refused by the property";
    }
    return "kept";
}
