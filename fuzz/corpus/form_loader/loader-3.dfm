object Form1: TTestForm
  Items = <
    item
      Caption = 'Name'
      Width = 120
      Link = Button1
    end
    item
      Link = Form1
    end>
  object Button1: TTestControl
  end
end
