object FrmMain: TFrmMain
  Caption = 'Main'
  object Splitter2: TSplitter
    Left = 10
  end
  inline FrameOrders1: TFrameOrders
    Left = 0
    Top = 40
    inherited Splitter2: TSplitter
      Left = 20
    end
    inherited Rows: TClientDataSet
      FieldDefs = <
        item
          Name = 'Placed'
          DataType = ftWideString
          Size = 255
        end>
    end
  end
  object Storage: TWebDavStorageDB
    FieldMapping.ItemMapping.DataSource = FrameOrders1.RowSource
  end
end
