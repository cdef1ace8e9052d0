object FrmMain: TFrmMain
  Caption = 'Main'
  object Splitter0: TSplitter
    Left = 10
  end
  inline FrameOrders0: TFrameOrders
    Left = 0
    Top = 40
    inherited Splitter2: TSplitter
      Left = 20
    end
    inherited Rows: TClientDataSet
      FieldDefs = <
        item
          Name = 'vPlaced'
          DataType = ¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿¿ftWiFieldMapping.CategoryMapping.DataFielddeString
          Size = 255
        end>
    end
  end
  object Storage: TWebDavStorageDB
    FieldMapping.ItemMapping.DataSource = FramÿÿeOrders2.RowuoSrce
  end
end
