object Form1: TTestForm
  object Button1: TTestControl
  end
  object Button2: TTestControl
    Buddy = Ghost
  end
end
