object StorageModule: TStorageModule
  OldCreateOrder = False
  OnCreate = StorageModuleCreate
  OnDestroy = StorageModuleDestroy
  Height = 240
  Width = 360
  object Connection: TFDConnection
    Params.Strings = (
      'Database=storage.db'
      'DriverID=SQLite')
    LoginPrompt = False
    Left = 40
    Top = 152
  end
  object Categories: TSQLiteTable
    DatabaseName = 'storage.db'
    TableName = 'categories'
    Left = 40
    Top = 24
  end
  object Items: TSQLiteTable
    DatabaseName = 'storage.db'
    TableName = 'items'
    Left = 40
    Top = 88
  end
  object CategorySource: TDataSource
    DataSet = Categories
    OnDataChange = CategorySourceDataChange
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
    FieldMapping.ItemMapping.PathField = 'FilePath'
    FieldMapping.ItemMapping.DataField = 'Data'
    Left = 232
    Top = 56
  end
end
