{ The yardstick for reading module files: an established reader of form descriptions, the
  Classes unit of Free Pascal, as a whole process: a text file converted to the binary form
  with ObjectTextToBinary, a binary one (in its resource entry, as the environment saves it,
  or a bare stream) to text with ObjectBinaryToText. bench/yardstick.sh times it beside
  brelt-designer on the same generated modules.

    yardstick FILE    prints the size of what it made; exit 2 when the file is bad }
program Yardstick;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

var
  Source: TFileStream;
  Text, Binary: TMemoryStream;
  First: Byte;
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
      First := 0;
      if Text.Size > 0 then
        First := PByte(Text.Memory)^;
      if First = $FF then
      begin
        { A resource entry before the stream, as in a module file. }
        Text.ReadResHeader;
        ObjectBinaryToText(Text, Binary);
      end
      else if First = Ord('T') then
        ObjectBinaryToText(Text, Binary)
      else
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
