object Form1: TTestForm
  Items = <
    item
      Link = Ghost
    end>
  Items = <
    item
      Caption = 'Kept'
    end>
end
