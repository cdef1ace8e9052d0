{ The yardstick for reading module files: an established reader of text form descriptions,
  the Classes unit of Free Pascal, converting one file to the binary form with
  ObjectTextToBinary, as a whole process. bench/yardstick.sh times it beside brelt-designer
  on the same generated modules.

    yardstick FILE    prints the size of the binary form; exit 2 when the file is bad }
program Yardstick;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

var
  Source: TFileStream;
  Text, Binary: TMemoryStream;
begin
  if ParamCount <> 1 then
  begin
    WriteLn(StdErr, 'usage: yardstick FILE');
    Halt(2);
  end;
  Text := TMemoryStream.Create;
  Binary := TMemoryStream.Create;
  try
    try
      Source := TFileStream.Create(ParamStr(1), fmOpenRead or fmShareDenyNone);
      try
        Text.CopyFrom(Source, 0);
      finally
        Source.Free;
      end;
      Text.Position := 0;
      ObjectTextToBinary(Text, Binary);
      WriteLn(Binary.Size);
    except
      on E: Exception do
      begin
        WriteLn(StdErr, 'yardstick: ', ParamStr(1), ': ', E.Message);
        ExitCode := 2;
      end;
    end;
  finally
    Binary.Free;
    Text.Free;
  end;
end.
