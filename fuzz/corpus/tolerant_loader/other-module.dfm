object DmOrders: TDmOrders
  object Local: TClientDataSet
  end
  object LocalSource: TDataSource
    DataSet = Local
  end
  object Storage: TWebDavStorageDB
    FieldMapping.ItemMapping.DataSource = DmMain.ItemSource
    FieldMapping.ItemMapping.PathField = 'Path'
    FieldMapping.ItemMapping.ForeignKeyAlias = '='
    FieldMapping.CategoryMapping.DataSource = DmMain.ItemSource
  end
  object Other: TDataSource
    DataSet = DmGone.Thing
  end
end
