#pragma once
// A small description with every value kind and every kind of object header, which the reader's
// and the writer's tests both work on.
#include <string>

inline const std::string Example = R"(object DataModule1: TDataModule
  OldCreateOrder = False
  Height = 150
  Left = -1
  Tag = $7F
  Caption = 'It''s '#13#10'done'
  Hint = 'first part' +
    ' second part'
  Font.Name = 'Tahoma'
  Value = 1.5
  Big = -2.5E3
  Money = 12.34c
  Anchors = [akLeft, akTop]
  Empty = []
  Lines.Strings = (
    'one'
    'two')
  DataSet = ClientDataSet1
  Other = Form2.Table1
  Picture.Data = {
    0A1B2C3D
    4E5F}
  FieldDefs = <
    item
      Name = 'ID'
      DataType = ftInteger
    end
    item
      Name = 'Title'
      Size = 255
    end>
  NoItems = <>
  object Label1: TLabel [0]
    Caption = 'Ünïcödé text'
  end
  inherited Button1: TButton
  end
  inline Frame1: TFrame1
  end
  object TLabel
  end
end
)";
