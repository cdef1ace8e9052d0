object Form1: TTestForm
  Caption = 'Orders'
  ActiveControl = Button2
  object Panel1: TTestControl
    Left = 8
    Buddy = Button2
    object Button1: TTestControl
      Caption = 'OK'
      OnClick = ButtonClick
    end
  end
  object Button2: TTestControl
    OnClick = buttonclick
    Buddy = Button1
  end
  object Combo1: TTestCombo
  end
end
