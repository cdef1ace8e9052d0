object AddressFrame: TAddressFrame
  Left = 0
  Top = 0
  Width = 257
  Height = 121
  TabOrder = 0
  object grpAddress: TGroupBox
    Left = 0
    Top = 0
    Width = 257
    Height = 121
    Align = alClient
    Caption = 'Address'
    TabOrder = 0
    object lblStreet: TLabel
      Left = 12
      Top = 24
      Width = 34
      Height = 13
      Caption = 'Street:'
    end
    object edtStreet: TEdit
      Left = 72
      Top = 20
      Width = 169
      Height = 21
      TabOrder = 0
    end
    object lblCity: TLabel
      Left = 12
      Top = 56
      Width = 23
      Height = 13
      Caption = 'City:'
    end
    object edtCity: TEdit
      Left = 72
      Top = 52
      Width = 169
      Height = 21
      TabOrder = 1
    end
    object chkDefault: TCheckBox
      Left = 72
      Top = 88
      Width = 150
      Height = 17
      Caption = 'Default address'
      TabOrder = 2
    end
  end
end
