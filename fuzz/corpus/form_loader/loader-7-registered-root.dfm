object Form1: TForm
  object Button1: TTestControl
  end
  object Button2: TTestControl
    Buddy = Ghost
  end
end
