object Form1: TForm
  Caption = 'Base'
  object Button1: TTestControl
    Left = 1
    Caption = 'From base'
  end
end
