#pragma once
// The module of the mapping dialog's tests, as a form file: two client datasets with field
// definitions, a dataset whose persistent fields hide its definitions, a data source without
// dataset, a dataset that is not a data source, and a storage component without a mapping.
// The package's tests load it as the designer loads a module; the host's tests write it into a
// module file with a mapping of their own.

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
