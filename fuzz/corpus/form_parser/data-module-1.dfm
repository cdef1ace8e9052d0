object DataModule1: TTestDataModule
  OldCreateOrder = True
  OnCreate = DataModuleCreate
  OnDestroy = nil
  Left = 192
  Top = 114
  Height = 300
  Width = 400
  object Storage1: TComponent
    Tag = 7
  end
end
