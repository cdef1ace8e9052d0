object DmStore: TDmStore
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 250
  Width = 400
  object FDConnection1: TFDConnection
    Params.Strings = (
      'Database=store.db'
      'DriverID=SQLite')
    LoginPrompt = False
    Left = 40
    Top = 16
  end
  object qryItems: TFDQuery
    BeforePost = qryItemsBeforePost
    Connection = FDConnection1
    SQL.Strings = (
      'select * from ITEMS where ID = :ID')
    Left = 120
    Top = 16
    ParamData = <
      item
        Name = 'ID'
        DataType = ftInteger
        ParamType = ptInput
      end>
    object qryItemsID: TIntegerField
      FieldName = 'ID'
      Origin = 'ID'
      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]
      Required = True
    end
    object qryItemsITEM_PATH: TWideStringField
      FieldName = 'ITEM_PATH'
      Size = 255
    end
    object qryItemsCONTENTTYPE: TWideStringField
      DisplayLabel = 'Content type'
      FieldName = 'CONTENTTYPE'
      Size = 64
    end
    object qryItemsITEM_STATE: TIBStringField
      FieldName = 'ITEM_STATE'
      Size = 16
    end
    object qryItemsDATA: TWideMemoField
      FieldName = 'DATA'
      BlobType = ftWideMemo
    end
    object qryItemsMODIFIEDDATE: TSQLTimeStampField
      FieldName = 'MODIFIEDDATE'
    end
    object qryItemsETAG: TIBStringField
      FieldName = 'ETAG'
      Size = 64
    end
  end
  object dsItems: TDataSource
    DataSet = qryItems
    Left = 200
    Top = 16
  end
  object Storage: TWebDavStorageDB
    FieldMapping.ItemMapping.DataSource = dsItems
    FieldMapping.ItemMapping.ItemStateField = 'ITEM_STATE'
    FieldMapping.ItemMapping.PathField = 'ITEM_PATH'
    FieldMapping.ItemMapping.ModifiedDateField = 'MODIFIEDDATE'
    FieldMapping.CategoryMapping.DataSource = dsItems
    Left = 280
    Top = 16
  end
end
