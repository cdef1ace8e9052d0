inherited Form1: TForm [-3]
  Zero = 0
  Max = 9223372036854775807
  Min = -9223372036854775808
  Hex = -$10
  F1 = 0.1
  F2 = -0.0
  F3 = 1.7976931348623157E308
  F4 = 4.9E-324
  F5 = 2.2250738585072014E-308
  F6 = 123456789012345678.0
  F7 = 1E21c
  F8 = 3s
  F9 = 45000.5d
  F10 = 100.0
  Empty = ''
  Quote = ''''
  Controls = #0#1#9#10#13#31' '#127
  Mixed = 'a'#13#10'b'''#9'c'
  Utf8 = 'Ünïcödé ✓ 日本'
  Pair = #55357#56832
  Lone = #55357'x'#56832
  Joined = 'first part' +
    ' second part'
  Ident = clBtnFace
  Dotted = Form2.Table1.Field
  Keyword = end
  End = 1
  Object = 2
  Set1 = [akLeft, akTop, akRight]
  Set2 = []
  Set3 = [0, 5, 31]
  List1 = ()
  List2 = (
    1
    -2.5
    'three'
    Four
    [five]
    (
      (
        'deep'))
    <
      item
        X = 1
      end>
    {
      00FF}
    ())
  Coll1 = <>
  Coll2 = <
    item [0]
      Name = 'ID'
      Sub = <
        item
          Lines = (
            'a'
            'b')
        end>
      Data = {
        0102}
    end
    item [7]
    end
    item
      Item = 3
      End = 4
    end>
  Bin0 = {}
  Bin1 = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F
    40}
  object Child1: TPanel [0]
    Caption = 'c'
    inline Frame1: TFrame1
      object TLabel
        Tag = 1
      end
    end
  end
  object TLabel
  end
end
