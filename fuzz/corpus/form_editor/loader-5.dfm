inherited Form1: TTestForm
  inherited Button1: TTestControl
    Caption = 'Filled'
  end
  inline Frame1: TTestControl
    Left = 3
  end
end
