object Form1: TForm
  object Button1: TTestControl
  end
  object Button2: TTestControl
    Left = 'x'
  end
end
