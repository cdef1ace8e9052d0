object Form1: TForm
  Items = <
    item
      Link = Ghost
    end>
  Items = <
    item
      Caption = 'Kept'
    end>
end
