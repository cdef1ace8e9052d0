#include "host/ModuleDocument.h"

#include "platform/classes/BinaryFormReader.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/DataModule.h"
#include "platform/classes/FormLoader.h"
#include "platform/classes/FormParser.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SQLiteTable.h"
#include "platform/vcl/Form.h"

#include <filesystem>

std::string ReadTextFile(const std::string& path) { return ReadRegularFile(path); }

TModuleDocument::TModuleDocument(std::string path) : FPath(std::move(path)) {
    FText = ReadRegularFile(FPath, &FVersion);
    FBinary = IsBinaryFormData(FText);
    FTree = ReadFormData(FText, FPath);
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
}

TModuleDocument::~TModuleDocument() = default;

TComponent* TModuleDocument::FindComponent(const std::string& name) const { return FDesigner->GetComponent(name); }
