unit CustomerForm;
interface
type
  TCustomerForm = class(TForm)
  end;
implementation
end.
