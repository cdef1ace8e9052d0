inherited FrmChild: TFrmChild
  Caption = 'Child'
  Color = clCream
  Font.Color = clMyAccent
  OnCreate = FormCreate
  inherited Panel1: TPanel
    inherited Button1: TButton
      Caption = 'OK'
    end
    object Label1: TLabel
      ShowAccelChar = False
    end
  end
  inline FrameOrders1: TFrameOrders
    inherited Rows: TClientDataSet
      Params = <>
    end
  end
end
