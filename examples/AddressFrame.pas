unit AddressFrame;
interface
type
  TAddressFrame = class(TFrame)
  end;
implementation
end.
