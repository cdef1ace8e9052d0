object Module1: TDataModule
  object Books: TSQLiteTable
    DatabaseName = 'data/../books.db'
    TableName = 'books'
    FieldDefs = <
      item
        Name = 'Stale'
        DataType = ftInteger
      end>
  end
  object Blank: TSQLiteTable
  end
end
