object Form1: TTestForm
  Font.Name = 'Arial'
  Font.Height = -13
  object Button1: TTestControl
    Visible = false
    Style = TSRAISED
    Options = [tsFlat, tsLowered]
    Ratio = 2
    Data = {00FF41}
    Color = clRed
    Font.Name = 'Courier'
    Buddy = nil
    OnClick = nil
  end
  object Button2: TTestControl
    Options = []
    Ratio = 1.25
    Color = 12
  end
end
