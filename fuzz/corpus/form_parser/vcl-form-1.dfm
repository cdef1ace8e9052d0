object ConnectForm: TConnectForm
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Connect'
  ClientHeight = 180
  ClientWidth = 320
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = [fsBold]
  OldCreateOrder = False
  Position = poScreenCenter
  ActiveControl = PortCombo
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 15
  object ServerBox: TGroupBox
    Left = 8
    Top = 8
    Width = 150
    Height = 100
    Caption = 'Server'
    TabOrder = 1
    object HostLabel: TLabel
      Left = 8
      Top = 20
      Width = 30
      Height = 15
      Caption = '&Host:'
      FocusControl = HostCombo
    end
    object PortCombo: TComboBox
      Left = 8
      Top = 64
      Width = 130
      Height = 23
      Style = csDropDownList
      TabOrder = 1
    end
    object HostCombo: TComboBox
      Left = 8
      Top = 36
      Width = 130
      Height = 23
      TabOrder = 0
      Text = 'localhost'
      OnChange = HostComboChange
    end
  end
  object OptionsBox: TGroupBox
    Left = 164
    Top = 8
    Caption = 'Options'
    TabOrder = 0
    object ModeCombo: TComboBox
      Left = 8
      Top = 20
      TabOrder = 0
      Text = 'fast'
    end
  end
  object TestButton: TButton
    Left = 8
    Top = 148
    Caption = '&Test'
    TabOrder = 2
    OnClick = TestButtonClick
  end
  object OKButton: TButton
    Left = 156
    Top = 148
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
  object CancelButton: TButton
    Left = 238
    Top = 148
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 4
  end
end
