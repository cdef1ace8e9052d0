object DmShopData: TDmShopData
  OldCreateOrder = False
  OnCreate = DataModuleCreate
  Height = 240
  Width = 360
  object FDConnection1: TFDConnection
    Params.Strings = (
      'Database=storage.db'
      'LockingMode=Normal'
      'DriverID=SQLite')
    LoginPrompt = False
    Left = 40
    Top = 16
  end
  object qryCategories: TFDQuery
    Connection = FDConnection1
    SQL.Strings = (
      'select ID, Data, ListType, ServiceName, SyncToken, UserName'
      'from categories')
    Left = 40
    Top = 72
  end
  object qryItems: TFDQuery
    Connection = FDConnection1
    SQL.Strings = (
      'select * from items'
      'where CategoryID = :CategoryID')
    Left = 40
    Top = 128
    ParamData = <
      item
        Name = 'CATEGORYID'
        DataType = ftInteger
        ParamType = ptInput
      end>
  end
  object CategorySource: TDataSource
    DataSet = qryCategories
    Left = 152
    Top = 72
  end
  object ItemSource: TDataSource
    DataSet = qryItems
    Left = 152
    Top = 128
  end
  object Storage: TWebDavStorageDB
    FieldMapping.CategoryMapping.DataSource = CategorySource
    FieldMapping.CategoryMapping.DataField = 'Data'
    FieldMapping.CategoryMapping.ListTypeField = 'ListType'
    FieldMapping.CategoryMapping.ServiceField = 'ServiceName'
    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'
    FieldMapping.CategoryMapping.UsernameField = 'UserName'
    FieldMapping.ItemMapping.DataSource = ItemSource
    FieldMapping.ItemMapping.DataField = 'Data'
    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'
    FieldMapping.ItemMapping.ItemStateField = 'ItemState'
    FieldMapping.ItemMapping.PathField = 'ContentType'
    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'
    Left = 264
    Top = 96
  end
end
