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

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

inline const char* const MappingModuleText = R"(object Module: TDataModule
  object Categories: TClientDataSet
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'CatData'
        DataType = ftWideMemo
      end
      item
        Name = 'ListType'
        DataType = ftWideString
        Size = 32
      end
      item
        Name = 'Short31'
        DataType = ftWideString
        Size = 31
      end
      item
        Name = 'Sizeless'
        DataType = ftString
      end
      item
        Name = 'Service'
        DataType = ftWideString
        Size = 255
      end
      item
        Name = 'Service254'
        DataType = ftWideString
        Size = 254
      end
      item
        Name = 'SyncToken'
        DataType = ftString
        Size = 255
      end
      item
        Name = 'UserName'
        DataType = ftWideString
        Size = 128
      end
      item
        Name = 'CatOnly'
        DataType = ftInteger
      end>
  end
  object Items: TClientDataSet
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'CategoryID'
        DataType = ftInteger
      end
      item
        Name = 'Data'
        DataType = ftMemo
      end
      item
        Name = 'ContentType'
        DataType = ftWideString
        Size = 10
      end
      item
        Name = 'ItemState'
        DataType = ftWideString
        Size = 32
      end
      item
        Name = 'ETag'
        DataType = ftWideString
        Size = 64
      end
      item
        Name = 'Path'
        DataType = ftWideString
        Size = 255
      end
      item
        Name = 'ModifiedDate'
        DataType = ftDateTime
      end
      item
        Name = 'CreationDate'
        DataType = ftDateTime
      end
      item
        Name = #196'rger'
        DataType = ftWideString
        Size = 255
      end
      item
        Name = 'Twin'
        DataType = ftDateTime
      end
      item
        Name = 'TWIN'
        DataType = ftWideString
        Size = 255
      end>
  end
  object Mixed: TClientDataSet
    FieldDefs = <
      item
        Name = 'Path'
        DataType = ftWideString
        Size = 255
      end>
    object MixedData: TMemoField
      FieldName = 'Data'
    end
    object MixedContentType: TWideStringField
      FieldName = 'ContentType'
    end
    object MixedItemState: TWideStringField
      FieldName = 'ItemState'
      Size = 32
    end
    object MixedETag: TWideStringField
      FieldName = 'ETag'
      Size = 64
    end
    object MixedModifiedDate: TDateTimeField
      FieldName = 'ModifiedDate'
    end
    object MixedCreationDate: TDateTimeField
      FieldName = 'CreationDate'
    end
    object MixedCategoryID: TIntegerField
      FieldName = 'CategoryID'
    end
  end
  object Empty: TClientDataSet
  end
  object CategorySource: TDataSource
    DataSet = Categories
  end
  object ItemSource: TDataSource
    DataSet = Items
  end
  object MixedSource: TDataSource
    DataSet = Mixed
  end
  object EmptySource: TDataSource
    DataSet = Empty
  end
  object Orphan: TDataSource
  end
  object Storage: TWebDavStorageDB
  end
end
)";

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
