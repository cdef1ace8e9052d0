#include "host/ModuleDocument.h"

#include "host/StandIns.h"
#include "platform/classes/BinaryFormReader.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormWriter.h"
#include "platform/classes/ParserError.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteTable.h"
#include "platform/vcl/Form.h"

#include <algorithm>
#include <filesystem>
#include <new>

std::string ReadTextFile(const std::string& path) { return ReadRegularFile(path); }

namespace {

std::size_t CountChildObjects(const TFormObject& object) {
    std::size_t count = object.Children.size();
    for (const TFormObject& child : object.Children)
        count += CountChildObjects(child);
    return count;
}

} // namespace

// Running out of memory names the file that took it, rather than ending in a bare bad_alloc.
TModuleDocument::TModuleDocument(std::string path) try : FPath(path) {
    FText = ReadRegularFile(FPath, &FVersion);
    FBinary = IsBinaryFormData(FText);
    FEditor = CreateFormFileEditor(FText, FPath);
    // A binary module is designed through its text conversion, so that every place the host
    // names (a problem's line, a value kept) is where `convert --to text` shows it. A tree that
    // no text can hold (a name with a blank) keeps the places of its bytes.
    std::string_view treeText = FText;
    if (FBinary) {
        try {
            FConversionText = WriteEnvironmentFormText(FEditor->Tree());
            FConversionTree = ParseFormText(FConversionText, FPath);
            treeText = FConversionText;
        } catch (const EConvertError&) {
            FConversionTree = FEditor->Tree();
            treeText = {};
        }
    }
    const TFormObject& tree = Tree();
    FRootClassName = tree.ClassName;
    // A known class that is no module (a button as the root) is no module file.
    TClass registered = GetClass(tree.ClassName);
    if (registered != nullptr && DesignClassOf(tree.ClassName) == nullptr &&
        !(registered->InheritsFrom(TDataModule::StaticClass()) || registered->InheritsFrom(TCustomForm::StaticClass())))
        throw ParserErrorAt(FPath, tree.HeaderSpan.Begin,
                            "a module's root must be a data module, a form or a frame, not " + tree.ClassName);
    FRootDesign = DesignRoot(tree, FPath);
    TClass rootClass = FRootDesign.DesignClass;
    if (registered != nullptr && registered->Factory && DesignClassOf(tree.ClassName) == nullptr)
        rootClass = registered;

    TLoadOptions options;
    options.Report = &FReport;
    options.CreateStandIn = CreateStandIn;
    // A table's database is named relative to the module file's folder.
    std::filesystem::path folder = std::filesystem::absolute(FPath).parent_path();
    TSQLiteBaseDirectoryScope scope(folder.string());
    try {
        TObject* made = rootClass->Factory(nullptr);
        FRoot.reset(dynamic_cast<TComponent*>(made));
        if (FRoot == nullptr) {
            delete made;
            throw Exception(FPath + ": " + rootClass->ClassName + " is not a component class");
        }
        // A descendant module takes its inherited components from its ancestors' modules first.
        std::vector<TFormDescription> descriptions;
        if (tree.Kind == TFormObjectKind::Inherited)
            for (const std::string& file : AncestorModules(FRootDesign)) {
                auto ancestor = std::make_unique<TAncestor>();
                ancestor->Text = ReadRegularFile(file);
                if (IsBinaryFormData(ancestor->Text)) {
                    ancestor->Tree = ReadBinaryForm(ancestor->Text, file);
                    ancestor->Text.clear();
                } else {
                    ancestor->Tree = ParseFormText(ancestor->Text, file);
                }
                FAncestors.push_back(std::move(ancestor));
                FAncestorFiles.push_back(file);
                descriptions.push_back({&FAncestors.back()->Tree, file, FAncestors.back()->Text});
            }
        descriptions.push_back({&tree, FPath, treeText});
        // The root owns every component the descriptions make: room for them all at once.
        std::size_t objects = 0;
        for (const TFormDescription& description : descriptions)
            objects += CountChildObjects(*description.Tree);
        FRoot->ReserveComponents(objects);
        LoadComponentFromDescriptions(*FRoot, descriptions, options);
    } catch (const EDatabaseError& e) {
        throw Exception(FPath + ": " + e.Message);
    }
    FObjectIndex.reserve(FReport.Objects.size());
    for (std::size_t i = 0; i < FReport.Objects.size(); ++i)
        FObjectIndex.push_back({FReport.Objects[i].Component, i});
    std::sort(FObjectIndex.begin(), FObjectIndex.end());
    FDesigner = std::make_shared<TComponentDesigner>(*FRoot);
} catch (const std::bad_alloc&) {
    throw Exception(path + ": out of memory while opening the module");
}

TModuleDocument::~TModuleDocument() = default;

const TLoadedObject* TModuleDocument::ObjectOf(const TComponent* component) const {
    const auto it = std::lower_bound(FObjectIndex.begin(), FObjectIndex.end(), component,
                                     [](const TObjectPlace& place, const TComponent* c) { return place.first < c; });
    return it == FObjectIndex.end() || it->first != component ? nullptr : &FReport.Objects[it->second];
}

TComponent* TModuleDocument::FindComponent(const std::string& name) const { return FDesigner->GetComponent(name); }

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool LeaksChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
constexpr bool LeaksChecked = true;
#else
constexpr bool LeaksChecked = false;
#endif
#else
constexpr bool LeaksChecked = false;
#endif

} // namespace

TLastDocument::TLastDocument(std::string path) : FDocument(std::make_unique<TModuleDocument>(std::move(path))) {}

TLastDocument::~TLastDocument() {
    if (!LeaksChecked)
        (void)FDocument.release();
}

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
