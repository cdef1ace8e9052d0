object Form1: TForm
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
