object Module1: TDataModule
  OldCreateOrder = False
  object People: TClientDataSet
    Active = True
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'Name'
        DataType = ftWideString
        Size = 40
      end>
    StoreDefs = True
    object PeopleID: TIntegerField
      FieldName = 'ID'
    end
    object PeopleName: TWideStringField
      DisplayLabel = 'Full name'
      FieldName = 'Name'
      Size = 40
    end
  end
  object PeopleSource: TDataSource
    DataSet = People
  end
end
