#pragma once
// A small module for the mapping dialog's tests: two client datasets with field definitions, a
// dataset whose persistent fields hide its definitions, a data source without dataset, a
// dataset that is not a data source, and a storage component; a designer over it; and the
// dialog set up as the property editor sets it up.
#include "mapping_editor/BreltStorageFieldMappingEdit.h"
#include "mapping_model/StorageUnit.h"
#include "mapping_model/WebDavStorageDB.h"
#include "platform/designide/ComponentDesigner.h"
#include "platform/forms/FormLoader.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/vcl/CreateForm.h"
#include "tests/support/MappingModule.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Everything a mapping holds, to compare before and after an edit.
struct TMappingState {
    TDataSource* CategoryDS;
    TDataSource* ItemDS;
    std::vector<std::string> Texts;
    bool operator==(const TMappingState&) const = default;
};

inline TMappingState StateOf(const TWebDavStorageDBFieldMapping& m) {
    const auto& c = *m.CategoryMapping();
    const auto& i = *m.ItemMapping();
    return {c.GetDataSource(),
            i.GetDataSource(),
            {c.DataField, c.ListTypeField, c.SyncTokenField, c.UsernameField, c.ServiceField, i.ContentTypeField,
             i.ItemStateField, i.ForeignKeyAlias, i.PathField, i.DataField, i.ETagField, i.CreationDateField,
             i.ModifiedDateField}};
}

class MappingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        InitPlatform();
        BreltWebDavStorageInitialization();
    }
    static void TearDownTestSuite() {
        BreltWebDavStorageFinalization();
        DonePlatform();
    }

    void SetUp() override {
        Module = CreateComponentFromText(MappingModuleText, "Module.dfm", nullptr);
        Designer = std::make_shared<TComponentDesigner>(*Module);
        Storage = dynamic_cast<TWebDavStorageDB*>(Module->FindComponent("Storage"));
        ASSERT_NE(Storage, nullptr);
    }

    void TearDown() override {
        Dialog.reset();
        Module.reset();
    }

    TDataSource* Source(const std::string& name) const {
        return dynamic_cast<TDataSource*>(Module->FindComponent(name));
    }
    TWebDavStorageDBFieldMapping& Mapping() const { return *Storage->FieldMapping(); }

    // Both data sources and every role set to a field that passes validation.
    void MapEveryRole() const {
        auto& c = *Mapping().CategoryMapping();
        c.SetDataSource(Source("CategorySource"));
        c.DataField = "CatData";
        c.ListTypeField = "ListType";
        c.ServiceField = "Service";
        c.SyncTokenField = "SyncToken";
        c.UsernameField = "UserName";
        auto& i = *Mapping().ItemMapping();
        i.SetDataSource(Source("ItemSource"));
        i.DataField = "Data";
        i.ContentTypeField = "ContentType";
        i.ItemStateField = "ItemState";
        i.ETagField = "ETag";
        i.PathField = "Path";
        i.ModifiedDateField = "ModifiedDate";
        i.CreationDateField = "CreationDate";
        i.ForeignKeyAlias = "CategoryID=ID";
    }

    // The dialog as the property editor creates it, before the first load.
    TSFieldMappingEdit& CreateDialog() {
        Dialog = CreateForm<TSFieldMappingEdit>();
        Dialog->Designer = Designer;
        Dialog->Mapping = &Mapping();
        Dialog->ItemDS = Mapping().ItemMapping()->GetDataSource();
        Dialog->CategoryDS = Mapping().CategoryMapping()->GetDataSource();
        return *Dialog;
    }

    // The dialog's combo box of that name.
    TComboBox& Box(const std::string& name) const {
        auto* box = dynamic_cast<TComboBox*>(Dialog->FindComponent(name));
        if (box == nullptr)
            throw std::runtime_error("no combo box " + name);
        return *box;
    }

    std::unique_ptr<TComponent> Module;
    std::shared_ptr<TComponentDesigner> Designer;
    TWebDavStorageDB* Storage = nullptr;
    std::unique_ptr<TSFieldMappingEdit> Dialog;
};

// The fourteen role boxes and the two data-source boxes, in the dialog's order.
inline const char* const ComboNames[] = {
    "DSC",          "CDataField",   "CListType",  "CService",   "CSyncToken",        "CUsername",          "DSI",
    "IDataField",   "IContentType", "IItemState", "IPathField", "IModifiedDateTime", "ICreationDateField", "IETagField",
    "IForeignKey1", "IForeignKey2"};
