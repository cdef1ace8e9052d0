object Form1: TTestForm
  ActiveControl = Button1
  object Storage1: TUnregisteredStorage
    Whatever = 'skipped'
    FieldMapping.DataSource = Nowhere
    object Button1: TTestControl
      Left = 4
    end
  end
  object Combo1: TAlsoUnregistered
  end
end
