inherited Form1: TResDerivedForm
  Caption = 'Derived'
  inherited Button1: TTestControl
    Left = 2
  end
  object Button2: TTestControl
    Buddy = Button1
  end
end
