object CustomerForm: TCustomerForm
  Left = 0
  Top = 0
  Caption = 'Customer'
  ClientHeight = 330
  ClientWidth = 548
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  object lblName: TLabel
    Left = 16
    Top = 19
    Width = 31
    Height = 13
    Caption = 'Name:'
  end
  object edtName: TEdit
    Left = 72
    Top = 16
    Width = 200
    Height = 21
    TabOrder = 0
    Text = 'Ada Lovelace'
  end
  object cbxKind: TComboBox
    Left = 288
    Top = 16
    Width = 121
    Height = 21
    TabOrder = 1
    Text = 'Retail'
  end
  inline frmBilling: TAddressFrame
    Left = 16
    Top = 48
    Width = 257
    Height = 121
    TabOrder = 2
    inherited grpAddress: TGroupBox
      Caption = 'Billing address'
      inherited chkDefault: TCheckBox
        Checked = True
      end
    end
  end
  inline frmShipping: TAddressFrame
    Left = 280
    Top = 48
    Width = 257
    Height = 121
    TabOrder = 3
    inherited grpAddress: TGroupBox
      Caption = 'Shipping address'
    end
  end
  object memNotes: TMemo
    Left = 16
    Top = 184
    Width = 521
    Height = 89
    Lines.Strings = (
      'Prefers invoices by mail.')
    TabOrder = 4
  end
  object pnlButtons: TPanel
    Left = 0
    Top = 289
    Width = 548
    Height = 41
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 5
    object btnOK: TButton
      Left = 376
      Top = 8
      Width = 75
      Height = 25
      Caption = 'OK'
      Default = True
      TabOrder = 0
    end
    object btnCancel: TButton
      Left = 462
      Top = 8
      Width = 75
      Height = 25
      Caption = 'Cancel'
      TabOrder = 1
    end
  end
  object dsCustomer: TDataSource
    Left = 440
    Top = 200
  end
end
