// A mapping on a query component, in a module written as an application writes it: the user's
// own root class with its unit, events and the everyday properties, a FireDAC query with its
// statement, connection, parameters and persistent fields of standard and vendor classes. The
// dialog lists the query's fields, suggests from them, and validates against their types and
// sizes; an edit of the mapping changes only the mapping's lines.
#include "tests/support/HostProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using json = nlohmann::json;

// A raw string ends at the first closing parenthesis followed by a double quote, so the unit's
// text must not hold that pair. The class clause names TDataModule, which gives the module's root
// class TDmStore its base.
const char* const Unit = R"(unit DmStore;

interface

uses
  System.SysUtils, System.Classes, Data.DB, FireDAC.Comp.Client, IBX.IBCustomDataSet,
  VexaWebDavStorageDB;

type
  TDmStore = class(TDataModule)
    FDConnection1: TFDConnection;
    qryItems: TFDQuery;
    dsItems: TDataSource;
    Storage: TWebDavStorageDB;
    procedure DataModuleCreate(Sender: TObject);
    procedure qryItemsBeforePost(DataSet: TDataSet);
  end;

implementation

{$R *.dfm}

end.
)";

// The storage stands on line 63, its item state on line 65 and its modified date on line 67:
// where check places the problems.
const char* const Module = "object DmStore: TDmStore\n"
                           "  OldCreateOrder = False\n"
                           "  OnCreate = DataModuleCreate\n"
                           "  Height = 250\n"
                           "  Width = 400\n"
                           "  object FDConnection1: TFDConnection\n"
                           "    Params.Strings = (\n"
                           "      'Database=store.db'\n"
                           "      'DriverID=SQLite')\n"
                           "    LoginPrompt = False\n"
                           "    Left = 40\n"
                           "    Top = 16\n"
                           "  end\n"
                           "  object qryItems: TFDQuery\n"
                           "    BeforePost = qryItemsBeforePost\n"
                           "    Connection = FDConnection1\n"
                           "    SQL.Strings = (\n"
                           "      'select * from ITEMS where ID = :ID')\n"
                           "    Left = 120\n"
                           "    Top = 16\n"
                           "    ParamData = <\n"
                           "      item\n"
                           "        Name = 'ID'\n"
                           "        DataType = ftInteger\n"
                           "        ParamType = ptInput\n"
                           "      end>\n"
                           "    object qryItemsID: TIntegerField\n"
                           "      FieldName = 'ID'\n"
                           "      Origin = 'ID'\n"
                           "      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]\n"
                           "      Required = True\n"
                           "    end\n"
                           "    object qryItemsITEM_PATH: TWideStringField\n"
                           "      FieldName = 'ITEM_PATH'\n"
                           "      Size = 255\n"
                           "    end\n"
                           "    object qryItemsCONTENTTYPE: TWideStringField\n"
                           "      DisplayLabel = 'Content type'\n"
                           "      FieldName = 'CONTENTTYPE'\n"
                           "      Size = 64\n"
                           "    end\n"
                           "    object qryItemsITEM_STATE: TIBStringField\n"
                           "      FieldName = 'ITEM_STATE'\n"
                           "      Size = 16\n"
                           "    end\n"
                           "    object qryItemsDATA: TWideMemoField\n"
                           "      FieldName = 'DATA'\n"
                           "      BlobType = ftWideMemo\n"
                           "    end\n"
                           "    object qryItemsMODIFIEDDATE: TSQLTimeStampField\n"
                           "      FieldName = 'MODIFIEDDATE'\n"
                           "    end\n"
                           "    object qryItemsETAG: TIBStringField\n"
                           "      FieldName = 'ETAG'\n"
                           "      Size = 64\n"
                           "    end\n"
                           "  end\n"
                           "  object dsItems: TDataSource\n"
                           "    DataSet = qryItems\n"
                           "    Left = 200\n"
                           "    Top = 16\n"
                           "  end\n"
                           "  object Storage: TWebDavStorageDB\n"
                           "    FieldMapping.ItemMapping.DataSource = dsItems\n"
                           "    FieldMapping.ItemMapping.ItemStateField = 'ITEM_STATE'\n"
                           "    FieldMapping.ItemMapping.PathField = 'ITEM_PATH'\n"
                           "    FieldMapping.ItemMapping.ModifiedDateField = 'MODIFIEDDATE'\n"
                           "    FieldMapping.CategoryMapping.DataSource = dsItems\n"
                           "    Left = 280\n"
                           "    Top = 16\n"
                           "  end\n"
                           "end\n";

// Each test gets an object of its own, so the pair of files is written anew every time and an edit
// in one test cannot reach the next.
class QueryMapping : public ::testing::Test {
protected:
    // Both files share the base name DmStore and one folder, so the host can find the unit beside
    // the module. They are written before the test body starts a host process on them.
    void SetUp() override {
        Folder.Write("DmStore.pas", Unit);
        Folder.Write("DmStore.dfm", Module);
    }
    std::string File() const { return Folder.File("DmStore.dfm"); }
    TTempFolder Folder;
};

// The script reaches the host through standard input, as the dash after --script says. The dump
// puts the controls on the first output line as one JSON object, and the close ends the session
// without an OK, so this test changes no mapping.
TEST_F(QueryMapping, TheDialogListsTheQuerysFieldsAndSuggestsFromThem) {
    THostRun edit = RunHost({"edit", File(), "Storage.FieldMapping", "--script", "-"}, "dump\nclose\n");
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err;
    const json controls = json::parse(Lines(edit.Out).at(0))["controls"];
    // These are the FieldName values, not the component names: the field component qryItemsID is
    // listed as ID. The order is that of the field objects in the module, not the alphabet.
    const json fields = json::array({"ID", "ITEM_PATH", "CONTENTTYPE", "ITEM_STATE", "DATA", "MODIFIEDDATE", "ETAG"});
    // Four boxes stand for the different groups of the dialog. Each must offer the full list,
    // since the item and the category mapping both name dsItems, which leads to qryItems.
    for (const char* box : {"IPathField", "IDataField", "CListType", "IForeignKey2"})
        EXPECT_EQ(controls[box]["items"], fields) << box << ": the persistent fields, in their order";
    // The choices here are data source components, and dsItems is the one TDataSource in the
    // module.
    EXPECT_EQ(controls["DSI"]["items"], json::array({"dsItems"}));
    // A role the mapping leaves empty gets the first field whose name holds the role's.
    const std::pair<const char*, const char*> texts[] = {
        {"IDataField", "DATA"},      {"IContentType", "CONTENTTYPE"},       {"IETagField", "ETAG"},
        {"IPathField", "ITEM_PATH"}, {"IModifiedDateTime", "MODIFIEDDATE"}, {"ICreationDateField", ""},
    };
    // Two of the rows are not suggestions: the module already stores ITEM_PATH and MODIFIEDDATE,
    // and the boxes show them. DATA, CONTENTTYPE and ETAG are suggested, while no field name fits
    // the creation date, so its box stays empty.
    for (const auto& [box, text] : texts)
        EXPECT_EQ(controls[box]["text"], text) << box;
}

TEST_F(QueryMapping, ValidatesAgainstTheFieldsTypesAndSizes) {
    // Exit code 1 is the expected outcome here, as the check finds problems; the JSON still
    // arrives in full on standard output.
    THostRun check = RunHost({"--json", "check", File()});
    ASSERT_EQ(check.ExitCode, 1) << check.Err;
    std::vector<json> item;
    const json result = json::parse(check.Out);
    // What the validation found and where; the severity, the file and the notes are the
    // output's (CheckReportsWhatTheDialogListsWhenItOpensWhereItIsStored).
    for (const json& p : result["results"][0]["problems"])
        if (p["text"].get<std::string>().find("Item") != std::string::npos) {
            // A problem whose text lacks the word Item never gets here, so the list below makes no
            // statement about such problems.
            json found;
            // The suggestion is missing from some problems, and reading a missing key from a const
            // json object is not allowed, hence the test with contains. A key left out of the copy
            // also makes an expected entry without a suggestion demand that there is none.
            for (const char* key : {"text", "line", "column", "suggestion"})
                if (p.contains(key))
                    found[key] = p[key];
            item.push_back(found);
        }
    const std::vector<json> expected = {
        {{"text", "Item Data is a required field "}, {"line", 63}, {"column", 3}, {"suggestion", "DATA"}},
        {{"text", "Item Content Type is a required field "},
         {"line", 63},
         {"column", 3},
         {"suggestion", "CONTENTTYPE"}},
        {{"text", "Current size for field Item State is 16 bytes but minimum size is 32 Bytes"},
         {"line", 65},
         {"column", 5}},
        {{"text", "Invalid field type for field Item Modified Date"}, {"line", 67}, {"column", 5}},
        {{"text", "Item Foreign Key is a required field "}, {"line", 63}, {"column", 3}},
        {{"text", "Item Parent Key is a required field "}, {"line", 63}, {"column", 3}},
    };
    EXPECT_EQ(item, expected) << "a vendor string field by its size, a timestamp field is no date-time field";
}

TEST_F(QueryMapping, AnEditChangesOnlyTheMappingsLines) {
    // The new field has Size 64, above the minimum of 32 that ITEM_STATE with its 16 misses. The
    // answer stands before the click, so that it is ready when OK raises the question.
    THostRun edit = RunHost({"edit", File(), "Storage.FieldMapping", "--script", "-"},
                            "type IItemState CONTENTTYPE\nanswer Yes\nclick OK\n");
    ASSERT_EQ(edit.ExitCode, 0) << edit.Err << edit.Out;
    const std::string after = Folder.Read("DmStore.dfm");
    // The symmetric difference needs sorted ranges, so both texts are sorted by line first. A
    // replaced line then shows up twice, once as it was and once as it is now; a line that merely
    // moved does not show up.
    std::vector<std::string> was = Lines(Module), now = Lines(after), changed;
    std::sort(was.begin(), was.end());
    std::sort(now.begin(), now.end());
    std::set_symmetric_difference(was.begin(), was.end(), now.begin(), now.end(), std::back_inserter(changed));
    // Without this an edit that wrote nothing would pass the loop below, which would have no line
    // to look at.
    ASSERT_FALSE(changed.empty());
    for (const std::string& line : changed)
        EXPECT_EQ(line.rfind("    FieldMapping.", 0), 0u) << "a line outside the mapping changed: " << line;
    // The typed value must land in the property that held ITEM_STATE. DataField was absent from
    // the module, so the next check covers a line added rather than one replaced.
    EXPECT_NE(after.find("    FieldMapping.ItemMapping.ItemStateField = 'CONTENTTYPE'\n"), std::string::npos) << after;
    EXPECT_NE(after.find("    FieldMapping.ItemMapping.DataField = 'DATA'\n"), std::string::npos)
        << "the suggestion is written with OK";
    // The unit is compared byte for byte, as the host needs it for the root's class and has no
    // reason to write it.
    EXPECT_EQ(Folder.Read("DmStore.pas"), Unit);
}

} // namespace
