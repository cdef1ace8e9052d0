// Modules written as the environments write them: the user's own root class with its unit
// beside it, events, components of classes the host does not know. Each shape opens, inspect
// says what the host made of it, and an edit of the mapping changes only the mapping's lines.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>

namespace {

using json = nlohmann::json;

// The mapping every fixture carries at the end of its root: a storage on a client dataset,
// so that the dialog opens on the same item side everywhere.
const char* const StorageTail = "  object MapItems: TClientDataSet\n"
                                "    FieldDefs = <\n"
                                "      item\n"
                                "        Name = 'Path'\n"
                                "        DataType = ftWideString\n"
                                "        Size = 255\n"
                                "      end>\n"
                                "  end\n"
                                "  object MapSource: TDataSource\n"
                                "    DataSet = MapItems\n"
                                "  end\n"
                                "  object Storage: TWebDavStorageDB\n"
                                "    FieldMapping.ItemMapping.DataSource = MapSource\n"
                                "    FieldMapping.ItemMapping.PathField = 'Old'\n"
                                "  end\n"
                                "end\n";

// One row of the table below: the files to lay out and what inspect must say of them. The storage
// is appended after the row's own text, so the line numbers a check expects count from the first
// line of Module.
struct TModuleCase {
    const char* Name;
    // The base name matters as well as the extension: a unit beside the module is found by it, as
    // DmOrders.pas is for DmOrders.dfm.
    const char* ModuleFile;
    std::string Module; // the root's header and body, without the storage and the last `end`
    // File name to content, written into the same folder as the module: units, and the modules of
    // ancestors and frames. After the edit each must still hold exactly this content.
    std::map<std::string, std::string> OtherFiles;
    // Gets the parsed output of inspect with --json and the plain output of a second run without
    // it. A check that looks at the JSON alone leaves the second parameter unnamed.
    std::function<void(const json& inspect, const std::string& text)> Check;
};

// GoogleTest finds this function by the type of its argument and prints the case's name with it.
// Without it a failure would show the bytes of the struct.
void PrintTo(const TModuleCase& c, std::ostream* out) { *out << c.Name; }

// The components of an inspect result by name.
const json& Component(const json& inspect, const std::string& name) {
    // The first component of that name wins. The list is flat and runs through the scopes of
    // frames too, so a name that occurs twice, as Splitter2 does in the frame cases, cannot be
    // told apart here; those cases collect the names themselves.
    for (const json& c : inspect["components"])
        if (c["name"] == name)
            return c;
    // A static value, because the function returns a reference and a local one would be gone on
    // return. The failure is recorded without leaving the calling check.
    static const json none;
    ADD_FAILURE() << "no component " << name;
    return none;
}

// Turns each kept value into one string of name, line and reason, as in "OnCreate@2:event", so
// that a whole list is compared at once and a mismatch is readable. The value itself is left out;
// the checks that need it read it from the JSON.
std::vector<std::string> KeptNames(const json& component) {
    std::vector<std::string> names;
    for (const json& k : component["kept"])
        names.push_back(k["name"].get<std::string>() + "@" + std::to_string(k["line"].get<int>()) + ":" +
                        k["reason"].get<std::string>());
    return names;
}

// The lines that one text has and the other has not, counted as multisets.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    // With PathField changed from 'Old' to 'Path' the result holds two lines, the old one and the
    // new one. A line that stood twice and now stands once is reported once.
    std::vector<std::string> a = Lines(before), b = Lines(after), changed;
    // Both sorts are a precondition of the set algorithm below. They also give up the order of
    // lines, so a change of order alone goes unreported.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(changed));
    return changed;
}

// Each case runs in a temporary folder of its own, so a unit or ancestor written for one case
// cannot be found by another.
class RealModule : public ::testing::TestWithParam<TModuleCase> {
protected:
    TTempFolder Folder;
};

// The same steps run for each row: write the files, inspect the module twice, let the row judge
// the output, then edit and compare. The row's own check is the one part that differs.
TEST_P(RealModule, OpensSaysWhatItKeptAndAnEditChangesOnlyTheMapping) {
    const TModuleCase& c = GetParam();
    // The tail closes the root with its last end, which is why a row's text must leave the root
    // open. This string is also what the edited file is compared with.
    const std::string text = c.Module + StorageTail;
    Folder.Write(c.ModuleFile, text);
    for (const auto& [name, content] : c.OtherFiles)
        Folder.Write(name, content);
    const std::string module = Folder.File(c.ModuleFile);

    // An exit code of 0 is demanded even for modules with unknown classes and kept values: these
    // are reported, and do not make inspect fail.
    THostRun inspect = RunHost({"--json", "inspect", module});
    ASSERT_EQ(inspect.ExitCode, 0) << inspect.Err;
    const json result = json::parse(inspect.Out);
    THostRun asText = RunHost({"inspect", module});
    ASSERT_EQ(asText.ExitCode, 0) << asText.Err;
    // The check comes before the edit, so it sees the module with the lines the row gives it. A
    // fatal assertion inside a check leaves the check alone, and the edit below still runs.
    c.Check(result, asText.Out);

    // The tail stores 'Old', which MapItems does not define, and the script types 'Path', its one
    // field. Thus each case has a real change to write, whatever its root looks like.
    THostRun edit = RunHost({"edit", module, "Storage.FieldMapping", "--script", "-"},
                            "type IPathField Path\nanswer Yes\nclick OK\n");
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err << edit.Out;
    // The four blanks are part of the prefix: the storage is a direct child of the root, so its
    // properties are indented by four. Events, unknown values and layout data outside it must come
    // back exactly as written.
    for (const std::string& line : ChangedLines(text, Folder.Read(c.ModuleFile)))
        EXPECT_EQ(line.rfind("    FieldMapping.", 0), 0u) << "a line outside the mapping changed: " << line;
    // This covers ancestor and frame modules as well as units. An edit of a form that takes
    // components from them must not write into them.
    for (const auto& [name, content] : c.OtherFiles)
        EXPECT_EQ(Folder.Read(name), content) << name << " is read, never written";
    // The loop over changed lines would also pass with no change at all. This line proves that the
    // edit was written.
    EXPECT_NE(Folder.Read(c.ModuleFile).find("    FieldMapping.ItemMapping.PathField = 'Path'\n"), std::string::npos);
}

// The class declares DataModuleCreate and no other method. The Events case also binds
// DataModuleDestroy and OrdersBeforePost, so it shows that an event is kept by name even when the
// unit has no such method.
const char* const DmOrdersUnit = R"(unit DmOrders;

interface

uses
  System.SysUtils, System.Classes;

type
  TDmOrders = class(TDataModule)
    procedure DataModuleCreate(Sender: TObject);
  end;

var
  DmOrders: TDmOrders;

implementation

{$R *.dfm}

end.
)";

// Comments, directives and strings that name other ancestors, before the declaration itself.
const char* const MisleadingUnit = R"(unit FrmMain;
{ TFrmMain = class(TDataModule) was the first design }
interface
type
  // TFrmMain = class(TDataModule)
  (* TFrmMain = class(TDataModule) *)
  {$IFDEF NEVER TFrmMain = class(TDataModule)}
  TOnItem = procedure(const Sender: TObject; var Done: Boolean) of object;
  TFrmMain = class(Vcl.Forms.TForm)
  private
    const Hint = 'TFrmMain = class(TDataModule)';
    procedure Show;
  end;
implementation
procedure TFrmMain.Show;
const Text = ' TFrmMain = class(TDataModule) ';
begin
end;
end.
)";

// One row for each shape of module. Names become parts of test names, so they must be unique and
// consist of letters, digits and underscores. The kept lists in the checks give line numbers, so
// adding a line to a row's module text means counting them again.
const TModuleCase Cases[] = {
    {"RootOfAUserClassWithItsUnit",
     "DmOrders.dfm",
     "object DmOrders: TDmOrders\n  OldCreateOrder = False\n  Height = 240\n  Width = 320\n",
     {{"DmOrders.pas", DmOrdersUnit}},
     [](const json& r, const std::string& text) {
         // The class stays as the module writes it, while designsAs is the class of the
         // environment that the host puts in its place. The third value is the declaration on
         // which the choice rests, with the unit it came from.
         EXPECT_EQ(r["root"]["class"], "TDmOrders");
         EXPECT_EQ(r["root"]["designsAs"], "TDataModule");
         EXPECT_EQ(r["root"]["why"], "TDmOrders = class(TDataModule) in DmOrders.pas");
         // The first line of the plain output joins the same three facts, so it is cut off at the
         // first line break and compared whole.
         EXPECT_EQ(text.substr(0, text.find('\n')),
                   "DmOrders: TDmOrders, designed as TDataModule (TDmOrders = class(TDataModule) in DmOrders.pas)");
     }},
    {"RootOfAUserClassWithoutAUnitSettingFormValues",
     "Form1.dfm",
     "object Form1: TForm1\n  Left = 0\n  Caption = 'Orders'\n  ClientHeight = 300\n  ClientWidth = 400\n",
     {},
     [](const json& r, const std::string&) {
         // With no unit to read, the properties decide. Left is set too, yet the reason leaves it
         // out and names the three that speak for a form.
         EXPECT_EQ(r["root"]["class"], "TForm1");
         EXPECT_EQ(r["root"]["designsAs"], "TForm");
         EXPECT_EQ(r["root"]["why"],
                   "no unit beside the module; it sets form properties (Caption, ClientHeight, ClientWidth)");
     }},
    {"RootOfAUserClassWithoutAUnitOrFormValues",
     "DmMain.lfm",
     "object DmMain: TDmMain\n  OldCreateOrder = False\n",
     {},
     [](const json& r, const std::string&) {
         // The tail adds a dataset, a data source and the storage, none of them a control, and
         // OldCreateOrder is no form property. With nothing pointing to a form, the root is
         // designed as a data module.
         EXPECT_EQ(r["root"]["designsAs"], "TDataModule");
         EXPECT_EQ(r["root"]["why"], "no unit beside the module; it sets no form property and holds no control");
     }},
    {"AUnitWhoseCommentsAndStringsMentionOtherClasses",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Left = 0\n  Top = 0\n",
     {{"FrmMain.pas", MisleadingUnit}},
     [](const json& r, const std::string&) {
         // Every decoy in the unit says TDataModule and the real declaration says TForm, so a
         // match inside a comment, directive or string would show at once. The real ancestor is
         // written as Vcl.Forms.TForm, and the reason gives it without its unit prefix.
         EXPECT_EQ(r["root"]["designsAs"], "TForm");
         EXPECT_EQ(r["root"]["why"], "TFrmMain = class(TForm) in FrmMain.pas");
     }},
    {"AnAncestorDeclaredInAnotherUnitOfTheFolder",
     "FrmOrders.lfm",
     "object FrmOrders: TFrmOrders\n",
     {{"FrmOrders.pp", "unit FrmOrders;\ninterface\ntype\n  TFrmOrders = class(TBaseForm)\n  end;\nend.\n"},
      {"BaseForms.pas", "unit BaseForms;\ninterface\ntype\n  TBaseForm = class(TForm)\n  end;\nend.\n"}},
     [](const json& r, const std::string&) {
         // The chain takes two steps: TFrmOrders to TBaseForm in the .pp file, then TBaseForm to
         // TForm in the .pas file. FrmOrders has no uses clause and BaseForms is not named after
         // its class, so the second unit has to be found by searching the folder. The reason lists
         // both steps in that order.
         EXPECT_EQ(r["root"]["designsAs"], "TForm");
         EXPECT_EQ(r["root"]["why"], "TFrmOrders = class(TBaseForm) in FrmOrders.pp, "
                                     "TBaseForm = class(TForm) in BaseForms.pas");
     }},
    {"Events",
     "DmOrders.dfm",
     "object DmOrders: TDmOrders\n  OnCreate = DataModuleCreate\n  OnDestroy = DataModuleDestroy\n"
     "  object Orders: TClientDataSet\n    BeforePost = OrdersBeforePost\n  end\n",
     {{"DmOrders.pas", DmOrdersUnit}},
     [](const json& r, const std::string& text) {
         EXPECT_EQ(r["root"]["kept"][0],
                   (json{{"name", "OnCreate"}, {"value", "DataModuleCreate"}, {"line", 2}, {"reason", "event"}}));
         EXPECT_EQ(KeptNames(r["root"]), (std::vector<std::string>{"OnCreate@2:event", "OnDestroy@3:event"}));
         EXPECT_EQ(KeptNames(Component(r, "Orders")), (std::vector<std::string>{"BeforePost@5:event"}))
             << "a client dataset's event, bound to the user's method by name";
         // The plain output gives an event its own wording with the method's name, unlike the
         // other kept values, which start with the word kept.
         EXPECT_NE(text.find("  event OnCreate = DataModuleCreate (line 2)\n"), std::string::npos) << text;
     }},
    {"UnmodelledValuesOnKnownAndUnknownClasses",
     "DmOrders.dfm",
     "object DmOrders: TDmOrders\n"
     "  object Connection1: TFDConnection\n"
     "    Params.Strings = (\n      'DriverID=SQLite'\n      'Database=orders.db')\n"
     "    LoginPrompt = False\n  end\n"
     "  object Orders: TClientDataSet\n    Aggregates = <>\n    Params = <>\n    ProviderName = 'dspOrders'\n"
     "    FieldDefs = <\n      item\n        Name = 'ID'\n        Attributes = [faRequired]\n"
     "        DataType = ftInteger\n      end>\n  end\n",
     {{"DmOrders.pas", DmOrdersUnit}},
     [](const json& r, const std::string& text) {
         const json& connection = Component(r, "Connection1");
         EXPECT_EQ(connection["class"], "TFDConnection");
         EXPECT_EQ(connection["known"], false);
         EXPECT_EQ(KeptNames(connection),
                   (std::vector<std::string>{"Params.Strings@3:unknown class", "LoginPrompt@6:unknown class"}));
         // A value that runs over several lines keeps its line breaks and indents, so it can be
         // written back without a change.
         EXPECT_EQ(connection["kept"][0]["value"], "(\n      'DriverID=SQLite'\n      'Database=orders.db')")
             << "as written";
         const json& orders = Component(r, "Orders");
         // The dataset is known, and none of its values may be in the kept list. The definition
         // has no Size, so the field is reported with size 0.
         EXPECT_EQ(orders["known"], true);
         EXPECT_EQ(KeptNames(orders), std::vector<std::string>{})
             << "a client dataset's aggregates, parameters, provider and definitions' attributes are its own";
         EXPECT_EQ(orders["fields"], (json::array({{{"name", "ID"}, {"type", "ftInteger"}, {"size", 0}}})));
         EXPECT_NE(text.find("    kept Params.Strings (line 3, unknown class)\n"), std::string::npos) << text;
         // The total covers the whole module: the two values of the connection and none from
         // Orders, the root or the appended tail.
         EXPECT_EQ(r["summary"]["keptValues"], 2);
     }},
    {"ControlsInsideUnknownContainers",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Caption = 'Main'\n  object Panel1: TJvPanel\n    Align = alTop\n"
     "    object Label1: TLabel\n      Caption = 'Name'\n      BorderStyle = bsSingle\n    end\n"
     "    object Bevel1: TJvBevel\n    end\n  end\n",
     {},
     [](const json& r, const std::string& text) {
         EXPECT_EQ(Component(r, "Panel1")["known"], false);
         EXPECT_EQ(Component(r, "Panel1")["class"], "TJvPanel");
         EXPECT_EQ(Component(r, "Label1")["known"], true);
         // TLabel publishes all that the environment's does: a name it lacks is none of its.
         EXPECT_EQ(KeptNames(Component(r, "Label1")),
                   (std::vector<std::string>{"BorderStyle@7:not a property of TLabel"}));
         // The JSON counts by short keys, here notAProperty, while the entry itself carries the
         // worded reason with the class name.
         EXPECT_EQ(r["summary"]["keptByReason"]["notAProperty"], 1);
         EXPECT_NE(text.find("  Panel1: TJvPanel (unknown class)\n"), std::string::npos) << text;
         // TJvPanel and TJvBevel make the two. The root's own class TFrmMain does not count,
         // although no unit explains it.
         EXPECT_EQ(r["summary"]["unknownClasses"], 2);
     }},
    {"TheEnvironmentsDesignData",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Caption = 'Main'\n"
     "  object GroupBox1: TGroupBox\n    Left = 8\n    Width = 200\n    Caption = 'Orders'\n"
     "    DesignSize = (\n      200\n      100)\n"
     "    object Label1: TLabel\n      Left = 8\n      Caption = 'Name'\n      ExplicitLeft = 4\n"
     "      ExplicitWidth = 31\n    end\n  end\n"
     "  object Panel1: TJvPanel\n    ExplicitTop = 3\n    BevelOuter = bvNone\n  end\n",
     {},
     [](const json& r, const std::string& text) {
         EXPECT_EQ(KeptNames(Component(r, "GroupBox1")),
                   (std::vector<std::string>{"DesignSize@7:the environment's design data"}));
         EXPECT_EQ(KeptNames(Component(r, "Label1")),
                   (std::vector<std::string>{"ExplicitLeft@13:the environment's design data",
                                             "ExplicitWidth@14:the environment's design data"}));
         // The unknown panel shows both reasons side by side: ExplicitTop counts as design data by
         // its name, and BevelOuter falls back to the unknown class.
         EXPECT_EQ(
             KeptNames(Component(r, "Panel1")),
             (std::vector<std::string>{"ExplicitTop@18:the environment's design data", "BevelOuter@19:unknown class"}))
             << "a stand-in's control writes its design data as a known one does";
         // The sum is one DesignSize, three Explicit values and one BevelOuter: 4 of design data
         // and 1 of an unknown class make 5.
         EXPECT_EQ(r["summary"]["keptValues"], 5);
         EXPECT_EQ(r["summary"]["keptByReason"]["designData"], 4);
         EXPECT_EQ(r["summary"]["keptByReason"]["unknownClass"], 1);
         // The JSON carries a reason's count even when it is 0. The plain summary line below names
         // just the reasons that occurred.
         EXPECT_EQ(r["summary"]["keptByReason"]["notPublished"], 0);
         EXPECT_NE(text.find("    kept DesignSize (line 7, the environment's design data)\n"), std::string::npos)
             << text;
         EXPECT_NE(text.find(", 5 values kept (design data: 4, unknown class: 1), 0 unresolved references\n"),
                   std::string::npos)
             << text;
     }},
    {"StandardColoursAndCharsets",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Color = clCream\n  Font.Charset = RUSSIAN_CHARSET\n  Font.Color = clNavy\n"
     "  object Label1: TLabel\n    Color = clWebAliceBlue\n    Font.Color = clGradientActiveCaption\n  end\n"
     "  object Label2: TLabel\n    Color = cl3DLight\n    Font.Color = clMyAccent\n  end\n",
     {},
     [](const json& r, const std::string&) {
         EXPECT_EQ(r["root"]["kept"], json::array());
         EXPECT_EQ(Component(r, "Label1")["kept"], json::array());
         EXPECT_EQ(KeptNames(Component(r, "Label2")),
                   (std::vector<std::string>{"Font.Color@11:not a value of its type"}));
     }},
    {"ANonAsciiComponentName",
     "FrmContactos.dfm",
     "object FrmContactos: TFrmContactos\n  Caption = 'Contactos'\n"
     "  object A\xC3\xB1"
     "adirContactoButton: TButton\n    Caption = 'A\xC3\xB1"
     "adir'\n  end\n",
     {},
     [](const json& r, const std::string&) {
         // The literal is split after the two UTF-8 bytes because a hex escape runs on through
         // every hex digit that follows, and the letters a and d would be taken into it. The name
         // must come back with the same bytes the module has.
         EXPECT_EQ(Component(r, "A\xC3\xB1"
                                "adirContactoButton")["known"],
                   true);
     }},
    {"DataSetsOfEveryFamily",
     "DmData.dfm",
     "object DmData: TDmData\n"
     "  object FireDac: TFDQuery\n    SQL.Strings = (\n      'select ID from orders')\n"
     "    object FireDacID: TFDAutoIncField\n      FieldName = 'ID'\n    end\n  end\n"
     "  object Ado: TADOTable\n    TableName = 'orders'\n"
     "    object AdoName: TWideStringField\n      FieldName = 'Name'\n      Size = 40\n    end\n  end\n"
     "  object DbExpress: TSimpleDataSet\n    object DbExpressTotal: TFMTBCDField\n      FieldName = 'Total'\n"
     "      Precision = 18\n      Size = 2\n    end\n  end\n"
     "  object Ibx: TIBQuery\n    object IbxNote: TIBStringField\n      FieldName = 'Note'\n      Size = 255\n"
     "    end\n  end\n"
     "  object Zeos: TZQuery\n  end\n"
     "  object Bde: TTable\n    object BdeWhen: TDateTimeField\n      FieldName = 'When'\n    end\n  end\n"
     "  object SqlDb: TSQLQuery\n    FieldDefs = <\n      item\n        Name = 'Code'\n        DataType = ftString\n"
     "        Size = 8\n      end>\n  end\n"
     "  object Memory: TFDMemTable\n    object MemoryFlag: TBooleanField\n      FieldName = 'Flag'\n    end\n  end\n"
     "  object Vendor: TAcmeCursor\n    FieldDefs = <\n      item\n        Name = 'Key'\n        DataType = "
     "ftLargeint\n"
     "      end>\n  end\n"
     "  object Vendor2: TAcmeResult\n    object Vendor2Stamp: TSQLTimeStampField\n      FieldName = 'Stamp'\n"
     "    end\n  end\n"
     "  object Timer1: TAcmeTimer\n    Interval = 100\n  end\n",
     {},
     [](const json& r, const std::string& text) {
         // Each row gives the fields a dataset must report, in either form a module can state
         // them: persistent field objects, as for Ado, or FieldDefs, as for SqlDb. A type that is
         // given no size reports 0, and DbExpress reports its Size 2, not its Precision 18.
         const std::pair<const char*, json> expected[] = {
             {"FireDac", json::array({{{"name", "ID"}, {"type", "ftAutoInc"}, {"size", 0}}})},
             {"Ado", json::array({{{"name", "Name"}, {"type", "ftWideString"}, {"size", 40}}})},
             {"DbExpress", json::array({{{"name", "Total"}, {"type", "ftFMTBcd"}, {"size", 2}}})},
             {"Ibx", json::array({{{"name", "Note"}, {"type", "ftString"}, {"size", 255}}})},
             {"Zeos", json::array()},
             {"Bde", json::array({{{"name", "When"}, {"type", "ftDateTime"}, {"size", 0}}})},
             {"SqlDb", json::array({{{"name", "Code"}, {"type", "ftString"}, {"size", 8}}})},
             {"Memory", json::array({{{"name", "Flag"}, {"type", "ftBoolean"}, {"size", 0}}})},
             {"Vendor", json::array({{{"name", "Key"}, {"type", "ftLargeint"}, {"size", 0}}})},
             {"Vendor2", json::array({{{"name", "Stamp"}, {"type", "ftTimeStamp"}, {"size", 0}}})},
         };
         // Zeos has no fields at all and must still count as a dataset. The two TAcme classes have
         // names that say nothing of the kind, and their definitions or field objects are what
         // mark them.
         for (const auto& [name, fields] : expected) {
             const json& c = Component(r, name);
             EXPECT_EQ(c["dataSet"], true) << name;
             EXPECT_EQ(c["fields"], fields) << name;
         }
         // The counterpart: an unknown class with neither kind of field. The key is absent, not
         // false, which is why contains is asked.
         EXPECT_FALSE(Component(r, "Timer1").contains("dataSet")) << "a class unknown and without fields";
         // Precision and Size both belong to this field class, so neither is kept as an unmodelled
         // value.
         EXPECT_EQ(KeptNames(Component(r, "DbExpressTotal")), std::vector<std::string>{});
         // The plain output says that the fields come from persistent field objects, then gives
         // each one on a line with name, type and size.
         EXPECT_NE(text.find("  Ibx: TIBQuery (unknown class, a dataset)\n    fields from persistent fields\n"
                             "    field Note ftString 255\n"),
                   std::string::npos)
             << text;
     }},
    {"VendorFieldClasses",
     "DmData.dfm",
     "object DmData: TDmData\n  object Orders: TIBDataSet\n"
     "    object OrdersName: TIBStringField\n      FieldName = 'Name'\n      Origin = 'ORDERS.NAME'\n      Size = 60\n"
     "    end\n"
     "    object OrdersText: TFDWideMemoField\n      FieldName = 'Text'\n      BlobType = ftWideMemo\n    end\n"
     "    object OrdersWide: TZUnicodeStringField\n      FieldName = 'Wide'\n      Size = 30\n    end\n"
     "    object OrdersOdd: TAcmeThing\n      FieldName = 'Odd'\n    end\n"
     "    object OrdersWeird: TAcmeField\n      FieldName = 'Weird'\n      Size = 7\n    end\n  end\n",
     {},
     [](const json& r, const std::string&) {
         // TAcmeThing has a FieldName but not the ending, so Odd is missing from the list.
         // TAcmeField has the ending without a type the host can tell, so it joins as ftUnknown
         // and keeps its size of 7.
         EXPECT_EQ(Component(r, "Orders")["fields"],
                   (json::array({{{"name", "Name"}, {"type", "ftString"}, {"size", 60}},
                                 {{"name", "Text"}, {"type", "ftWideMemo"}, {"size", 0}},
                                 {{"name", "Wide"}, {"type", "ftString"}, {"size", 30}},
                                 {{"name", "Weird"}, {"type", "ftUnknown"}, {"size", 7}}})))
             << "a field class is known by its name's ending; one that is no field class joins no dataset";
         EXPECT_EQ(KeptNames(Component(r, "OrdersName")), (std::vector<std::string>{"Origin@5:unknown class"}));
     }},
    {"AnInheritedFormWithItsAncestor",
     "FrmChild.dfm",
     "inherited FrmChild: TFrmChild\n  Caption = 'Child'\n  inherited Label1: TLabel\n    Caption = 'Changed'\n"
     "    Transparent = True\n  end\n  object Edit1: TEdit\n  end\n",
     {{"FrmChild.pas", "unit FrmChild;\ninterface\ntype\n  TFrmChild = class(TFrmBase)\n  end;\nend.\n"},
      {"FrmBase.pas", "unit FrmBase;\ninterface\ntype\n  TFrmBase = class(TForm)\n  end;\nend.\n"},
      {"FrmBase.dfm", "object FrmBase: TFrmBase\n  Caption = 'Base'\n  BorderIcons = [biSystemMenu]\n"
                      "  object Label1: TLabel\n    Caption = 'Base'\n  end\n  object Panel1: TPanel\n  end\nend\n"}},
     [](const json& r, const std::string& text) {
         // The base is found through two units, FrmChild.pas and then FrmBase.pas, and the module
         // beside the second supplies the ancestor's components.
         EXPECT_EQ(r["root"]["designsAs"], "TForm");
         // The size is asserted before the first element is read. The entry is a path into the
         // temporary folder, so the next check looks for the file name in it rather than comparing
         // it whole.
         ASSERT_EQ(r["root"]["ancestors"].size(), 1u);
         EXPECT_NE(r["root"]["ancestors"][0].get<std::string>().find("FrmBase.dfm"), std::string::npos);
         EXPECT_EQ(r["root"]["kept"], json::array()) << "the ancestor's BorderIcons is its own module's";
         // Label1 stands in both modules and Panel1 in the ancestor's alone, yet both are reported
         // as inherited components of this form, each with the class the ancestor gives it.
         EXPECT_EQ(Component(r, "Label1")["kind"], "inherited");
         EXPECT_EQ(Component(r, "Label1")["known"], true) << "taken from the ancestor, a TLabel";
         EXPECT_EQ(Component(r, "Panel1")["kind"], "inherited") << "only the ancestor names it";
         EXPECT_EQ(Component(r, "Panel1")["class"], "TPanel");
         EXPECT_NE(text.find("  inherits the components of "), std::string::npos) << text;
     }},
    {"AnInheritedFormWithoutItsAncestor",
     "FrmChild.dfm",
     "inherited FrmChild: TFrmChild\n  Caption = 'Child'\n  inherited Label1: TLabel\n    Caption = 'Changed'\n  end\n"
     "  inherited Panel1: TJvPanel\n    inherited Button1: TButton\n      Caption = 'OK'\n    end\n  end\n",
     {},
     [](const json& r, const std::string&) {
         // Neither a unit nor an ancestor module exists here, so the Caption on the root decides
         // for a form. The ancestors key is then absent rather than an empty list.
         EXPECT_EQ(r["root"]["designsAs"], "TForm");
         EXPECT_FALSE(r["root"].contains("ancestors"));
         // With no ancestor to supply them, the inherited components are built from the class
         // names in this module. Button1 sits inside the unknown panel and must still appear with
         // its kind.
         EXPECT_EQ(Component(r, "Label1")["known"], true) << "made here as the class it names";
         EXPECT_EQ(Component(r, "Panel1")["known"], false) << "a stand-in";
         EXPECT_EQ(Component(r, "Button1")["kind"], "inherited");
     }},
    {"AnInlineFrameWithClashingNames",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Caption = 'Main'\n  object Splitter2: TSplitter\n    Left = 10\n  end\n"
     "  inline FrameOrders1: TFrameOrders\n    Left = 0\n    Top = 40\n"
     "    inherited Splitter2: TSplitter\n      Left = 20\n    end\n"
     "    inherited Label1: TLabel\n      Caption = 'Orders'\n    end\n  end\n",
     {},
     [](const json& r, const std::string&) {
         // The names are collected in the order of the output because Splitter2 occurs twice and a
         // search by name would find the first one alone. A component without a kind is shown as
         // object.
         std::vector<std::string> names;
         for (const json& c : r["components"])
             names.push_back(c["name"].get<std::string>() + ":" + c.value("kind", "object"));
         // The frame's parts follow the frame, and the components of the tail come last. The
         // second Splitter2 has to survive as its own component and must neither replace the
         // form's nor be refused as a duplicate.
         EXPECT_EQ(names, (std::vector<std::string>{"Splitter2:object", "FrameOrders1:inline", "Splitter2:inherited",
                                                    "Label1:inherited", "MapItems:object", "MapSource:object",
                                                    "Storage:object"}))
             << "the frame's Splitter2 lives in the frame's own scope";
     }},
    {"AnInlineFrameWithItsModule",
     "FrmMain.dfm",
     "object FrmMain: TFrmMain\n  Caption = 'Main'\n  object Splitter2: TSplitter\n  end\n"
     "  inline FrameOrders1: TFrameOrders\n    Top = 40\n"
     "    inherited Splitter2: TSplitter\n      Left = 20\n    end\n"
     "    inherited Rows: TClientDataSet\n      FieldDefs = <\n        item\n          Name = 'Placed'\n"
     "          DataType = ftWideString\n          Size = 255\n        end>\n    end\n  end\n",
     {{"FrameOrders.pas", "unit FrameOrders;\ninterface\ntype\n  TFrameOrders = class(TFrame)\n  end;\nend.\n"},
      {"FrameOrders.dfm", "object FrameOrders: TFrameOrders\n  Width = 320\n  OnResize = FrameResize\n"
                          "  object Splitter2: TSplitter\n  end\n"
                          "  object Rows: TClientDataSet\n    FieldDefs = <\n      item\n        Name = 'FromFrame'\n"
                          "        DataType = ftString\n      end>\n  end\n"
                          "  object Notes: TClientDataSet\n    FieldDefs = <\n      item\n        Name = 'Note'\n"
                          "        DataType = ftString\n        Size = 10\n      end>\n  end\n"
                          "  object RowSource: TDataSource\n    DataSet = Rows\n  end\nend\n"}},
     [](const json& r, const std::string& text) {
         // Compared with the case above, the frame now has a module beside the form, which adds
         // Notes and RowSource although the form never mentions them.
         std::vector<std::string> names;
         for (const json& c : r["components"])
             names.push_back(c["name"].get<std::string>() + ":" + c.value("kind", "object"));
         EXPECT_EQ(names, (std::vector<std::string>{"Splitter2:object", "FrameOrders1:inline", "Splitter2:inherited",
                                                    "Rows:inherited", "Notes:inherited", "RowSource:inherited",
                                                    "MapItems:object", "MapSource:object", "Storage:object"}))
             << "the frame's own module gives what the form does not name, in the frame's scope";
         // The frame records which module it took its components from. The count is asserted
         // first, because the path is read from the first entry.
         const json& frame = Component(r, "FrameOrders1");
         ASSERT_EQ(frame["frameModules"].size(), 1u);
         EXPECT_NE(frame["frameModules"][0].get<std::string>().find("FrameOrders.dfm"), std::string::npos);
         EXPECT_EQ(KeptNames(frame), (std::vector<std::string>{"Top@6:unknown class"}))
             << "the frame module's values are its own module's, not kept here";
         // The collection set on the form replaces the one from the frame's module instead of
         // adding to it: the result is Placed alone, without FromFrame.
         EXPECT_EQ(Component(r, "Rows")["fields"],
                   (json::array({{{"name", "Placed"}, {"type", "ftWideString"}, {"size", 255}}})))
             << "the placed frame's values apply over its module's";
         // The form says nothing of Notes, so its definition arrives unchanged from the frame's
         // module, with its size of 10.
         EXPECT_EQ(Component(r, "Notes")["fields"],
                   (json::array({{{"name", "Note"}, {"type", "ftString"}, {"size", 10}}})));
         EXPECT_NE(text.find("    takes the components of "), std::string::npos) << text;
     }},
};

// Each row becomes a test of its own, such as
// Shapes/RealModule.OpensSaysWhatItKeptAndAnEditChangesOnlyTheMapping/Events, and can be run alone
// by that name.
INSTANTIATE_TEST_SUITE_P(Shapes, RealModule, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TModuleCase>& info) {
                             // Without this function the tests would be numbered by their place in
                             // the table, and a row added in the middle would rename those after
                             // it.
                             return std::string(info.param.Name);
                         });

} // namespace
