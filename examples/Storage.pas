unit Storage;

interface

uses
  System.SysUtils, System.Classes, Data.DB, FireDAC.Comp.Client, SQLiteTable,
  VexaWebDavStorageDB;

type
  TStorageModule = class(TDataModule)
    Connection: TFDConnection;
    Categories: TSQLiteTable;
    Items: TSQLiteTable;
    CategorySource: TDataSource;
    ItemSource: TDataSource;
    Storage: TWebDavStorageDB;
    procedure StorageModuleCreate(Sender: TObject);
    procedure StorageModuleDestroy(Sender: TObject);
    procedure CategorySourceDataChange(Sender: TObject; Field: TField);
  end;

var
  StorageModule: TStorageModule;

implementation

{$R *.dfm}

procedure TStorageModule.StorageModuleCreate(Sender: TObject);
begin
  Connection.Connected := True;
end;

procedure TStorageModule.StorageModuleDestroy(Sender: TObject);
begin
  Connection.Connected := False;
end;

procedure TStorageModule.CategorySourceDataChange(Sender: TObject; Field: TField);
begin
end;

end.
