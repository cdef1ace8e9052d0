/*
 * Builds form description texts by appending literal lines to one growing string, and can spread
 * such texts over folders on disk. Each public generator writes the root object's header, then its
 * components, then the closing end; the helpers above them append whole datasets or field
 * definition lists between those two. No generator reads a clock or outside state, so the same
 * argument gives the same text. References between objects are plain names in the text (a source's
 * DataSet, a storage's DataSource and field names), so a name changed where an object is written
 * must also change where it is referred to. WriteProjectTree makes five texts with these
 * generators and writes them out in turn.
 */
#include "bench/GeneratedModules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

// Every line of the list starts with indent, which is that of the owner's properties. With a count
// of 3 the items are Field0 to Field2 with sizes 32, 33 and 34; a count of 0 gives an empty list,
// <>.
void AppendFieldDefs(std::string& out, const std::string& indent, int count) {
    out += indent + "FieldDefs = <";
    for (int i = 0; i < count; ++i) {
        out += "\n" + indent + "  item\n";
        out += indent + "    Name = 'Field" + std::to_string(i) + "'\n";
        out += indent + "    DataType = ftWideString\n";
        out += indent + "    Size = " + std::to_string(32 + i) + "\n";
        out += indent + "  end";
    }
    // Each item begins with its own line break and ends without one, so the closing bracket lands
    // directly behind the last end.
    out += ">\n";
}

// One field of a dataset, from which both its definition and its persistent field can be written.
// A Size of 0 means the type takes no size, and the Size line is then left out.
struct TMappedField {
    const char* Name;
    const char* DataType;
    int Size;
};

// The fields that the storage mapping names, each fitting its role.
const TMappedField CategoryFields[] = {
    {"ID", "ftInteger", 0},           {"CatData", "ftWideMemo", 0},       {"ListType", "ftWideString", 32},
    {"Service", "ftWideString", 255}, {"SyncToken", "ftWideString", 255}, {"UserName", "ftWideString", 128},
    {"Spare1", "ftInteger", 0},       {"Spare2", "ftInteger", 0},         {"Spare3", "ftInteger", 0}};
// Order matters when a dataset is cut short: AppendDataSet takes entries from the front, and the
// storage mapping uses the first six category fields and the first eight item fields. The Spare
// entries stand last because nothing in the mapping names them.
const TMappedField ItemFields[] = {{"CategoryID", "ftInteger", 0},
                                   {"Data", "ftMemo", 0},
                                   {"ContentType", "ftWideString", 64},
                                   {"ItemState", "ftWideString", 32},
                                   {"ETag", "ftWideString", 64},
                                   {"Path", "ftWideString", 255},
                                   {"ModifiedDate", "ftDateTime", 0},
                                   {"CreationDate", "ftDateTime", 0},
                                   {"Spare", "ftInteger", 0}};

// Takes the table by reference to an array of exactly nine, so a table that gains or loses a row
// no longer compiles here until the bound and the nines in the body change with it.
void AppendDataSet(std::string& out, const std::string& name, int fields, const TMappedField (&mapped)[9]) {
    out += "  object " + name + ": TClientDataSet\n";
    out += "    FieldDefs = <";
    // The total stays at fields: 20 gives Filler1 to Filler11 and then the nine mapped ones, while
    // 4 gives no filler and only the first four of the table.
    const int fillers = fields > 9 ? fields - 9 : 0;
    // Holds the item layout once for fillers and mapped fields alike; it appends straight to out,
    // so the calls must come in the order the items are to have.
    auto item = [&](const std::string& fieldName, const std::string& dataType, int size) {
        out += "\n      item\n        Name = '" + fieldName + "'\n        DataType = " + dataType + "\n";
        if (size != 0)
            out += "        Size = " + std::to_string(size) + "\n";
        out += "      end";
    };
    for (int i = 1; i <= fillers; ++i)
        item("Filler" + std::to_string(i), "ftString", 20);
    for (int i = 0; i < 9 && i < fields; ++i)
        item(mapped[i].Name, mapped[i].DataType, mapped[i].Size);
    out += ">\n  end\n";
}

// The field class that a designer writes for a persistent field of that type.
const char* FieldClassOf(const std::string& dataType) {
    // The parameter is a std::string, so these tests compare the characters; with the tables'
    // const char* they would compare addresses.
    if (dataType == "ftInteger")
        return "TIntegerField";
    if (dataType == "ftWideMemo")
        return "TWideMemoField";
    if (dataType == "ftMemo")
        return "TMemoField";
    if (dataType == "ftDateTime")
        return "TDateTimeField";
    // Every type not named above ends here, which for the two tables means ftWideString. A new
    // type in a table needs its own case, or its field is written as a wide string field.
    return "TWideStringField";
}

// A client dataset with field definitions and the persistent fields made from them, and a
// data source over it, as a designer writes them.
void AppendDataSetWithFields(std::string& out, const std::string& name, int place, const TMappedField (&fields)[9]) {
    // Lays components out in rows of 40, 96 apart across and 64 apart down: place 41 gives Left 24
    // + 1 * 96 = 120 and Top 24 + 1 * 64 = 88.
    const std::string position = "    Left = " + std::to_string(24 + place % 40 * 96) +
                                 "\n    Top = " + std::to_string(24 + place / 40 * 64) + "\n";
    out += "  object " + name + ": TClientDataSet\n    FieldDefs = <";
    for (const TMappedField& f : fields) {
        out += "\n      item\n        Name = '";
        out += f.Name;
        out += "'\n        DataType = ";
        out += f.DataType;
        out += "\n";
        if (f.Size != 0)
            out += "        Size = " + std::to_string(f.Size) + "\n";
        out += "      end";
    }
    out += ">\n" + position;
    // The second pass nests the persistent fields inside the dataset, after its own properties.
    // Prefixing the dataset's name keeps component names distinct, as in Items1Path and
    // Items3Path, while FieldName keeps the bare name that ties the field to its definition.
    for (const TMappedField& f : fields) {
        out += "    object " + name + f.Name + ": " + FieldClassOf(f.DataType) + "\n";
        out += "      FieldName = '";
        out += f.Name;
        out += "'\n";
        if (f.Size != 0)
            out += "      Size = " + std::to_string(f.Size) + "\n";
        out += "    end\n";
    }
    out += "  end\n";
    // The source repeats the dataset's position, so the two lie on the same spot. The suffix
    // Source is what ObjectDenseDataModule's storage refers to.
    out += "  object " + name + "Source: TDataSource\n    DataSet = " + name + "\n" + position + "  end\n";
}

} // namespace

std::string ObjectDenseModule(std::size_t targetBytes) {
    std::string out = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Caption = 'Generated form'\n";
    // The loop tests the size only between objects, so the text can pass the target by one object
    // and the final end; the extra kilobyte covers that without another allocation.
    out.reserve(targetBytes + 1024);
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string n = std::to_string(i);
        // Objects 9, 19, 29 and so on are datasets, the other nine in ten are labels. The counter
        // runs over both, so the numbers in the names never repeat.
        if (i % 10 == 9) {
            out += "  object DataSet" + n + ": TClientDataSet\n";
            AppendFieldDefs(out, "    ", 3);
            out += "    Left = " + std::to_string(40 + i % 500) + "\n    Top = " + std::to_string(i % 700) + "\n";
            out += "  end\n";
            continue;
        }
        out += "  object Label" + n + ": TLabel\n";
        // The remainders keep positions within a bounded area however long the text grows: label
        // 300 is back at Left 8, with Top 316.
        out += "    Left = " + std::to_string(8 + i % 300) + "\n";
        out += "    Top = " + std::to_string(16 + i % 900) + "\n";
        out += "    Width = 75\n    Height = 13\n";
        out += "    Caption = 'Label number " + n + "'\n";
        out += "    Font.Name = 'Tahoma'\n    Font.Height = -11\n";
        out += "    Anchors = [akLeft, akTop]\n";
        out += "    Visible = True\n";
        out += "  end\n";
    }
    out += "end\n";
    return out;
}

std::string BinaryDataModule(std::size_t targetBytes) {
    static const char digits[] = "0123456789ABCDEF";
    constexpr std::size_t PictureBytes = 256 * 1024;
    std::string out = "object Form1: TForm\n  Caption = 'Pictures'\n";
    out.reserve(targetBytes + 1024);
    // A fixed start value makes the digits the same in every run. The state carries on from one
    // picture to the next instead of starting again.
    unsigned state = 12345;
    for (int i = 0; out.size() < targetBytes; ++i) {
        out += "  object Image" + std::to_string(i) + ": TImage\n    Left = 8\n    Top = 8\n";
        out += "    Picture.Data = {";
        // The target can be reached inside a picture, so it is tested for every byte and the last
        // picture is cut short. If the object's header alone reaches it, the value is written
        // empty, as {}.
        for (std::size_t b = 0; b < PictureBytes && out.size() < targetBytes; ++b) {
            if (b % 32 == 0)
                out += "\n      ";
            // Unsigned arithmetic wraps by definition, which this step relies on; a signed state
            // would overflow.
            state = state * 1103515245u + 12345u;
            // Takes bits 16 to 23, as the low bits of such a generator repeat after short periods.
            // The first step from 12345 gives 3554416254, whose byte here is 220, written as DC.
            const unsigned byte = (state >> 16) & 0xFF;
            out += digits[byte >> 4];
            out += digits[byte & 15];
        }
        out += "}\n  end\n";
    }
    out += "end\n";
    return out;
}

// Both datasets get the same number of fields. From 8 fields on, every field the storage names
// exists; with fewer, the last names of the item mapping have no definition to match.
std::string MappingModule(int fields) {
    std::string out = "object Module: TDataModule\n";
    AppendDataSet(out, "Categories", fields, CategoryFields);
    AppendDataSet(out, "Items", fields, ItemFields);
    out += "  object CategorySource: TDataSource\n    DataSet = Categories\n  end\n";
    out += "  object ItemSource: TDataSource\n    DataSet = Items\n  end\n";
    // The raw string carries its own indentation and also closes the module, so nothing may be
    // appended after it.
    out += R"(  object Storage: TWebDavStorageDB
    FieldMapping.CategoryMapping.DataSource = CategorySource
    FieldMapping.CategoryMapping.DataField = 'CatData'
    FieldMapping.CategoryMapping.ListTypeField = 'ListType'
    FieldMapping.CategoryMapping.ServiceField = 'Service'
    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'
    FieldMapping.CategoryMapping.UsernameField = 'UserName'
    FieldMapping.ItemMapping.DataSource = ItemSource
    FieldMapping.ItemMapping.DataField = 'Data'
    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'
    FieldMapping.ItemMapping.ItemStateField = 'ItemState'
    FieldMapping.ItemMapping.ETagField = 'ETag'
    FieldMapping.ItemMapping.PathField = 'Path'
    FieldMapping.ItemMapping.ModifiedDateField = 'ModifiedDate'
    FieldMapping.ItemMapping.CreationDateField = 'CreationDate'
    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'
  end
end
)";
    return out;
}

// The benchmarks depend on the names and on each component having a Left: ComponentName in the
// module benchmark works the names out again from the index, so a change to this pattern must be
// made there too. For 6 components the names are Table0, Source1, Part2, Table3, Source4 and
// LastSource.
std::string ComponentModule(int components) {
    std::string out = "object Module: TDataModule\n  OldCreateOrder = False\n  Height = 480\n  Width = 640\n";
    int lastDataSet = -1;
    for (int i = 0; i < components; ++i) {
        const std::string n = std::to_string(i);
        // Positions wrap after 600 components and move down by 8: component 700 stands at Left
        // 116, Top 24.
        const std::string place =
            "    Left = " + std::to_string(16 + i % 600) + "\n    Top = " + std::to_string(16 + i / 600 * 8) + "\n";
        // Tested first, so that the last component is LastSource whatever its index would
        // otherwise make it; with a single component it is the only one.
        if (i == components - 1) {
            out += "  object LastSource: TDataSource\n" + place + "  end\n";
        } else if (i % 3 == 0) {
            out += "  object Table" + n + ": TClientDataSet\n";
            AppendFieldDefs(out, "    ", 3);
            out += place + "  end\n";
            // Remembered so that the next source refers to a dataset already written above it:
            // Source4 names Table3.
            lastDataSet = i;
        } else if (i % 3 == 1 && lastDataSet >= 0) {
            out += "  object Source" + n + ": TDataSource\n    DataSet = Table" + std::to_string(lastDataSet) + "\n" +
                   place + "  end\n";
        } else {
            out += "  object Part" + n + ": TComponent\n    Tag = " + n + "\n" + place + "  end\n";
        }
    }
    out += "end\n";
    return out;
}

// Works in whole panels of 11 components: the panel, eight controls made by the lambda, the group
// box and the vendor control inside it. A request for 30 gives 2 panels and 22 components, and
// anything below 22 gives one panel.
std::string FormModule(int controls) {
    constexpr int perPanel = 11;
    const int panels = std::max(1, controls / perPanel);
    std::string out =
        "object FrmGenerated: TForm\n  Caption = 'Generated'\n  ClientHeight = " + std::to_string(panels * 120) +
        "\n  ClientWidth = 800\n  Color = clBtnFace\n  Font.Charset = DEFAULT_CHARSET\n"
        "  Font.Color = clWindowText\n  Font.Height = -11\n  Font.Name = 'Tahoma'\n"
        "  Font.Style = []\n";
    // Writes an object one level inside a panel and closes it at once. The text in more must be
    // whole lines, indented by six spaces and each ended by a line break, because the end follows
    // directly.
    const auto control = [&out](const std::string& name, const std::string& type, int left, int top, int width,
                                int height, const std::string& more) {
        out += "    object " + name + ": " + type + "\n      Left = " + std::to_string(left) +
               "\n      Top = " + std::to_string(top) + "\n      Width = " + std::to_string(width) +
               "\n      Height = " + std::to_string(height) + "\n" + more + "    end\n";
    };
    for (int i = 0; i < panels; ++i) {
        const std::string n = std::to_string(i);
        out += "  object Panel" + n + ": TPanel\n    Left = 0\n    Top = " + std::to_string(i * 120) +
               "\n    Width = 800\n    Height = 120\n    Align = alTop\n    Caption = ''\n    TabOrder = " + n + "\n";
        control("Label" + n, "TLabel", 8, 12, 60, 13, "      Caption = 'Name " + n + "'\n");
        control("Edit" + n, "TEdit", 80, 8, 160, 21, "      TabOrder = 0\n      Text = 'Value " + n + "'\n");
        control("Combo" + n, "TComboBox", 256, 8, 145, 21,
                "      TabOrder = 1\n      Text = 'One'\n      Items.Strings = (\n        'One'\n        'Two')\n");
        control("Check" + n, "TCheckBox", 416, 8, 97, 17, "      Caption = 'Checked'\n      Checked = True\n");
        control("Radio" + n, "TRadioButton", 528, 8, 113, 17, "      Caption = 'Chosen'\n");
        control("Button" + n, "TButton", 656, 8, 75, 25, "      Caption = 'Go'\n      TabOrder = 2\n");
        control("Memo" + n, "TMemo", 8, 40, 232, 72,
                "      Lines.Strings = (\n        'First line'\n        'Second line')\n");
        control("List" + n, "TListBox", 256, 40, 145, 72,
                "      Items.Strings = (\n        'Chair'\n        'Table'\n        'Lamp')\n");
        // Written by hand because the lambda closes its object at once, and this one has to stay
        // open for the vendor control nested in it.
        out += "    object Group" + n +
               ": TGroupBox\n      Left = 416\n      Top = 40\n      Width = 376\n      Height = 72\n"
               "      Caption = 'Group'\n";
        out += "      object Vendor" + n +
               ": TcxVendorControl\n        Left = 8\n        Top = 20\n        Width = 120\n        Height = "
               "40\n      end\n    end\n";
        out += "  end\n";
    }
    out += "end\n";
    return out;
}

std::string ObjectDenseDataModule(std::size_t targetBytes) {
    std::string out = "object Module: TDataModule\n  OldCreateOrder = False\n  Height = 480\n  Width = 640\n";
    out.reserve(targetBytes + 4096);
    // The first pair is written whatever the target, since the storage below names
    // Categories0Source and Items1Source. After that a pair is added only while more than a
    // kilobyte is left, which keeps room for the storage. Stepping by 2 gives Categories0, Items1,
    // Categories2, Items3.
    for (int i = 0; i == 0 || out.size() + 1024 < targetBytes; i += 2) {
        AppendDataSetWithFields(out, "Categories" + std::to_string(i), i, CategoryFields);
        AppendDataSetWithFields(out, "Items" + std::to_string(i + 1), i + 1, ItemFields);
    }
    out += R"(  object Storage: TWebDavStorageDB
    FieldMapping.CategoryMapping.DataSource = Categories0Source
    FieldMapping.CategoryMapping.DataField = 'CatData'
    FieldMapping.CategoryMapping.ListTypeField = 'ListType'
    FieldMapping.CategoryMapping.ServiceField = 'Service'
    FieldMapping.CategoryMapping.SyncTokenField = 'SyncToken'
    FieldMapping.CategoryMapping.UsernameField = 'UserName'
    FieldMapping.ItemMapping.DataSource = Items1Source
    FieldMapping.ItemMapping.DataField = 'Data'
    FieldMapping.ItemMapping.ContentTypeField = 'ContentType'
    FieldMapping.ItemMapping.ItemStateField = 'ItemState'
    FieldMapping.ItemMapping.ETagField = 'ETag'
    FieldMapping.ItemMapping.PathField = 'Path'
    FieldMapping.ItemMapping.ModifiedDateField = 'ModifiedDate'
    FieldMapping.ItemMapping.CreationDateField = 'CreationDate'
    FieldMapping.ItemMapping.ForeignKeyAlias = 'CategoryID=ID'
    Left = 24
    Top = 8
  end
end
)";
    return out;
}

// The same text that ComponentModule gives for 0 components.
std::string EmptyDataModule() {
    return "object Module: TDataModule\n  OldCreateOrder = False\n  Height = 480\n  Width = 640\nend\n";
}

// The count starts at 1 for the connection and grows by six, so the result is rounded up to whole
// groups: a request for 60 gives ten groups and 61 components, and a request for 1 gives the
// connection alone.
std::string RealLookingModule(int components) {
    std::string out = "object DmGenerated: TDmGenerated\n  OldCreateOrder = False\n  OnCreate = DataModuleCreate\n"
                      "  OnDestroy = DataModuleDestroy\n  Height = 480\n  Width = 640\n"
                      "  object FDConnection1: TFDConnection\n    Params.Strings = (\n      'Database=shop.db'\n"
                      "      'DriverID=SQLite')\n    LoginPrompt = False\n    Left = 16\n    Top = 16\n  end\n";
    // A query, its four fields and its data source: six components.
    for (int made = 1, i = 0; made < components; made += 6, ++i) {
        const std::string n = std::to_string(i);
        const std::string place =
            "    Left = " + std::to_string(16 + i % 600) + "\n    Top = " + std::to_string(16 + i / 600 * 8) + "\n";
        // The query's own properties, ParamData included, come before its nested field objects, as
        // the form format orders them. Names carry the group's number, but all groups share one
        // connection and the same event handler names.
        out += "  object qryItems" + n + ": TFDQuery\n    BeforePost = qryItemsBeforePost\n" +
               "    Connection = FDConnection1\n    SQL.Strings = (\n      'select ID, NAME, NOTE, CHANGED'\n" +
               "      'from ITEMS where ID = :ID')\n" + place +
               "    ParamData = <\n      item\n        Name = 'ID'\n        DataType = ftInteger\n"
               "        ParamType = ptInput\n      end>\n" +
               "    object qryItems" + n + "ID: TIntegerField\n      FieldName = 'ID'\n      Origin = 'ID'\n" +
               "      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]\n      Required = True\n    end\n" +
               "    object qryItems" + n + "NAME: TWideStringField\n      DisplayLabel = 'Name'\n" +
               "      FieldName = 'NAME'\n      Size = 80\n    end\n" + "    object qryItems" + n +
               "NOTE: TIBStringField\n      FieldName = 'NOTE'\n      Origin = 'ITEMS.NOTE'\n      Size = 255\n"
               "    end\n" +
               "    object qryItems" + n + "CHANGED: TSQLTimeStampField\n      FieldName = 'CHANGED'\n    end\n" +
               "  end\n" + "  object dsItems" + n + ": TDataSource\n    DataSet = qryItems" + n + "\n" +
               "    OnDataChange = dsItemsDataChange\n" + place + "  end\n";
    }
    out += "end\n";
    return out;
}

// The class declared here must keep the name that RealLookingModule gives its root, as the module
// benchmark saves the two side by side under the same base name.
std::string RealLookingUnit() {
    return "unit DmGenerated;\n\ninterface\n\nuses\n  System.SysUtils, System.Classes, Data.DB, "
           "FireDAC.Comp.Client;\n\n"
           "type\n  TDmGenerated = class(TDataModule)\n    procedure DataModuleCreate(Sender: TObject);\n"
           "  end;\n\nimplementation\n\n{$R *.dfm}\n\nend.\n";
}

// Existing folders are reused and files of the same name overwritten, but files left from a larger
// earlier tree stay. A file that cannot be opened ends the run with an exception, and what was
// written before it remains.
void WriteProjectTree(const std::string& folder, int modules) {
    constexpr int PerFolder = 50;
    const auto write = [](const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
        if (!out)
            throw std::runtime_error("cannot write " + file.string());
    };
    // The shapes are made once: every module of a shape has the same text, its own file.
    const std::string shapes[] = {ComponentModule(150), RealLookingModule(60), ObjectDenseModule(30000),
                                  ComponentModule(300), MappingModule(20)};
    for (int i = 0; i < modules; ++i) {
        const std::filesystem::path sub = std::filesystem::path(folder) / ("unit" + std::to_string(i / PerFolder));
        // The first module of a folder creates it and puts the unit there, before any module is
        // written into it. Module 120, for example, goes to unit2, which was made at module 100.
        if (i % PerFolder == 0) {
            std::filesystem::create_directories(sub);
            write(sub / "DmGenerated.pas", RealLookingUnit());
        }
        write(sub / ("Module" + std::to_string(i) + ".dfm"), shapes[i % std::size(shapes)]);
    }
}
