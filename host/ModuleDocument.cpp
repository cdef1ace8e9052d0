#include "host/ModuleDocument.h"

#include "platform/classes/BinaryFormReader.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormParser.h"
#include "platform/classes/FormWriter.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteTable.h"
#include "platform/vcl/Form.h"

#include <filesystem>
#include <new>

std::string ReadTextFile(const std::string& path) { return ReadRegularFile(path); }

namespace {

// A binary module is designed through its text conversion, so that every place the host names
// (a problem's line, a value that does not load) is where `convert --to text` shows it. A tree
// that no text can hold (a name with a blank) keeps the places of its bytes.
TFormObject BinaryModuleTree(const std::string& data, const std::string& path, std::string& text) {
    TFormObject tree = ReadBinaryForm(data, path);
    try {
        text = WriteEnvironmentFormText(tree);
    } catch (const EConvertError&) {
        text.clear();
        return tree;
    }
    return ParseFormText(text, path);
}

} // namespace

// Running out of memory names the file that took it, rather than ending in a bare bad_alloc.
TModuleDocument::TModuleDocument(std::string path) try : FPath(path) {
    FText = ReadRegularFile(FPath, &FVersion);
    FBinary = IsBinaryFormData(FText);
    FTree = FBinary ? BinaryModuleTree(FText, FPath, FConvertedText) : ParseFormText(FText, FPath);
    // Only a data module or a form can be designed; anything else is not a module file.
    TClass rootClass = GetClass(FTree.ClassName);
    if (rootClass == nullptr || !(rootClass->InheritsFrom(TDataModule::StaticClass()) ||
                                  rootClass->InheritsFrom(TCustomForm::StaticClass())))
        throw ParserErrorAt(FPath, FTree.HeaderSpan.Begin,
                            "a module's root must be a TDataModule or a form, not " + FTree.ClassName);
    TLoadOptions options;
    options.FallbackClass = TComponent::StaticClass();
    // A table's database is named relative to the module file's folder.
    std::filesystem::path folder = std::filesystem::absolute(FPath).parent_path();
    TSQLiteBaseDirectoryScope scope(folder.string());
    try {
        FRoot = CreateComponentFromTree(FTree, FPath, nullptr, options);
    } catch (const EDatabaseError& e) {
        throw Exception(FPath + ": " + e.Message);
    }
    FDesigner = std::make_shared<TComponentDesigner>(*FRoot);
} catch (const std::bad_alloc&) {
    throw Exception(path + ": out of memory while opening the module");
}

TModuleDocument::~TModuleDocument() = default;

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
