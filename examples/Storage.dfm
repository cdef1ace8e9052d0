object StorageModule: TDataModule
  OldCreateOrder = False
  Height = 240
  Width = 320
  object Categories: TClientDataSet
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'Data'
        DataType = ftWideMemo
      end
      item
        Name = 'ListType'
        DataType = ftWideString
        Size = 32
      end
      item
        Name = 'ServiceName'
        DataType = ftWideString
        Size = 255
      end
      item
        Name = 'SyncToken'
        DataType = ftWideString
        Size = 255
      end
      item
        Name = 'UserName'
        DataType = ftWideString
        Size = 64
      end>
    Left = 40
    Top = 24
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
        Size = 100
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
      end>
    Left = 40
    Top = 88
  end
  object CategorySource: TDataSource
    DataSet = Categories
    Left = 136
    Top = 24
  end
  object ItemSource: TDataSource
    DataSet = Items
    Left = 136
    Top = 88
  end
  object Storage: TWebDavStorageDB
    FieldMapping.CategoryMapping.DataSource = CategorySource
    FieldMapping.CategoryMapping.DataField = 'Data'
    FieldMapping.CategoryMapping.UsernameField = 'UserName'
    FieldMapping.ItemMapping.DataSource = ItemSource
    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'
    FieldMapping.ItemMapping.PathField = 'Path'
    FieldMapping.ItemMapping.DataField = 'Data'
    Left = 232
    Top = 56
  end
end
