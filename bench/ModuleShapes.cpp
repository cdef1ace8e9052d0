/*
 * Builds the text of sample form files and Pascal units in memory, one builder for each kind of
 * content. ShapeFiles picks the builder by the shape's name and pairs the form text with what
 * UnitOf writes for it. The growing builders open a root object, append numbered rounds of
 * children until the text reaches the target size, then close the root. The size is tested between
 * rounds, so the text passes the target by part of a round, and a tiny target still gives a
 * complete form. Names tie the pieces together: an event, an inherited control or a frame named in
 * one text has to be declared in another.
 */
#include "bench/ModuleShapes.h"

#include "bench/GeneratedModules.h"

#include <stdexcept>

namespace {

std::string N(long long n) { return std::to_string(n); }

// The unit beside a module, which declares the root's class and its event handlers, as the
// environment writes it.
std::string UnitOf(const std::string& unit, const std::string& cls, const std::string& parent,
                   const std::vector<std::string>& handlers) {
    // Both loops below walk the same handler list, so each method declared in the class also gets
    // an empty body after the implementation keyword. An empty list gives a class with no methods.
    std::string out = "unit " + unit + ";\n\ninterface\n\nuses\n  System.SysUtils, System.Classes, Vcl.Controls, " +
                      "Vcl.Forms, Vcl.StdCtrls, Vcl.ExtCtrls, Data.DB;\n\ntype\n  " + cls + " = class(" + parent +
                      ")\n";
    for (const std::string& handler : handlers)
        out += "    procedure " + handler + "(Sender: TObject);\n";
    // The global variable takes the class name without its first letter, so TFormOrders gives
    // FormOrders: TFormOrders. The class name must not be empty, since substr(1) would throw.
    out += "  end;\n\nvar\n  " + cls.substr(1) + ": " + cls + ";\n\nimplementation\n\n{$R *.dfm}\n\n";
    for (const std::string& handler : handlers)
        out += "procedure " + cls + "." + handler + "(Sender: TObject);\nbegin\nend;\n\n";
    out += "end.\n";
    return out;
}

// A form's own font and placement, as the designer writes them for every form.
std::string FormHeader(const std::string& keyword, const std::string& name, const std::string& caption) {
    // Leaves the root object open: the caller appends the children and the final end. The keyword
    // is object for a form of its own and inherited for a descendant. Name and caption go in as
    // they are, so a quote in the caption would end its string early. The OnCreate line means that
    // the form's class or its ancestor has to declare FormCreate.
    return keyword + " " + name + ": T" + name + "\n  Left = 0\n  Top = 0\n  Caption = '" + caption +
           "'\n  ClientHeight = 600\n  ClientWidth = 800\n  Color = clBtnFace\n"
           "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
           "  Font.Name = 'Tahoma'\n  Font.Style = []\n  OldCreateOrder = False\n  OnCreate = FormCreate\n"
           "  PixelsPerInch = 96\n  TextHeight = 13\n";
}

std::string Bounds(const std::string& indent, int left, int top, int width, int height) {
    // The indent is repeated on each of the four lines, because the caller's nesting depth
    // differs: four spaces for a child of the root, six for a control inside a panel.
    return indent + "Left = " + N(left) + "\n" + indent + "Top = " + N(top) + "\n" + indent + "Width = " + N(width) +
           "\n" + indent + "Height = " + N(height) + "\n";
}

// Panels of controls with the short properties that make most of a form: places, captions,
// fonts, tab orders and events.
std::string ControlsForm(std::size_t targetBytes) {
    std::string out = FormHeader("object", "FormControls", "Controls");
    // The extra 4096 bytes leave room for the round that crosses the target. It is only a
    // reservation, and a longer round makes the string grow.
    out.reserve(targetBytes + 4096);
    for (int p = 0; out.size() < targetBytes; ++p) {
        const std::string panel = "Panel" + N(p);
        // The multiplication comes before the remainder, so the tops step by 120 and wrap at 2000:
        // panel 16 is at 1920 and panel 17 at 40.
        out += "  object " + panel + ": TPanel\n" + Bounds("    ", 0, p * 120 % 2000, 800, 120) +
               "    Align = alTop\n    BevelOuter = bvNone\n    TabOrder = " + N(p) + "\n";
        for (int c = 0; c < 24; ++c) {
            const std::string n = N(p) + "_" + N(c);
            // Four controls to a row, filled left to right. Control 5 is in column 1 of row 1, at
            // left 204 and top 26; the last, 23, is at left 596 and top 98.
            const int left = 8 + c % 4 * 196;
            const int top = 8 + c / 4 * 18;
            // The 24 controls cycle through six kinds, so each panel holds four of each kind.
            switch (c % 6) {
            case 0:
                // The label's FocusControl names the control numbered c + 1, which the next case
                // writes as an Edit in the same panel. Labels fall on 0, 6, 12 and 18, so the Edit
                // always exists, though it comes later in the text. Reordering the first two cases
                // would leave the reference dangling.
                out += "    object Label" + n + ": TLabel\n" + Bounds("      ", left, top + 4, 60, 13) +
                       "      Caption = 'Field " + n + "'\n      FocusControl = Edit" + N(p) + "_" + N(c + 1) +
                       "\n    end\n";
                break;
            case 1:
                // The tab order is the control's number in its panel; labels take none, so the
                // numbers skip 0, 6, 12 and 18.
                out += "    object Edit" + n + ": TEdit\n" + Bounds("      ", left, top, 121, 21) +
                       "      TabOrder = " + N(c) + "\n      Text = ''\n      OnChange = EditChange\n    end\n";
                break;
            case 2:
                out += "    object Button" + n + ": TButton\n" + Bounds("      ", left, top, 75, 25) +
                       "      Caption = '&Apply'\n      Font.Charset = DEFAULT_CHARSET\n      Font.Color = clRed\n"
                       "      Font.Height = -11\n      Font.Name = 'Tahoma'\n      Font.Style = [fsBold]\n"
                       "      ParentFont = False\n      TabOrder = " +
                       N(c) + "\n      OnClick = ButtonClick\n    end\n";
                break;
            case 3:
                out += "    object CheckBox" + n + ": TCheckBox\n" + Bounds("      ", left, top, 97, 17) +
                       "      Caption = 'Active'\n      Checked = True\n      State = cbChecked\n      TabOrder = " +
                       N(c) + "\n    end\n";
                break;
            case 4:
                out += "    object ComboBox" + n + ": TComboBox\n" + Bounds("      ", left, top, 145, 21) +
                       "      Style = csDropDownList\n      ItemIndex = 0\n      TabOrder = " + N(c) +
                       "\n      Text = 'One'\n      OnChange = ComboChange\n    end\n";
                break;
            default:
                out += "    object Group" + n + ": TGroupBox\n" + Bounds("      ", left, top, 185, 105) +
                       "      Caption = 'Options'\n      TabOrder = " + N(c) + "\n    end\n";
                break;
            }
        }
        // Closes the panel only after its controls, which makes them its children instead of the
        // form's.
        out += "  end\n";
    }
    out += "end\n";
    return out;
}

// A query as a data-access library writes one: its statement as a string list.
void AppendQuery(std::string& out, const std::string& name, int i) {
    // Quotes inside a statement line are doubled, as Pascal strings require. The region line ends
    // in three quotes, two for the quote after the number and one to close the string: query 57
    // gives ''7'''. The closing parenthesis sits on the last string's line. The query has no
    // visible size, so its width and height are 0, and its place moves right by 1 for each query,
    // starting again 8 lower after 600.
    out += "  object " + name +
           ": TFDQuery\n    Connection = Connection\n    SQL.Strings = (\n"
           "      'select o.ID, o.CUSTOMER_ID, o.ORDERED, o.SHIPPED, o.TOTAL, o.NOTE'\n"
           "      'from ORDERS o join CUSTOMERS c on c.ID = o.CUSTOMER_ID'\n"
           "      'where o.ID = :ID and o.STATE in (''open'', ''held'')'\n"
           "      '  and c.REGION = ''" +
           N(i % 50) + "'''\n      'order by o.ORDERED desc')\n" +
           Bounds("    ", 16 + i % 600, 16 + i / 600 * 8, 0, 0) + "  end\n";
}

// String lists (a query's SQL.Strings, a combo box's Items.Strings, a memo's Lines.Strings) and
// long strings, split over lines as the designer splits them, with characters outside ASCII.
std::string StringsForm(std::size_t targetBytes) {
    std::string out = FormHeader("object", "FormStrings", "Strings");
    out.reserve(targetBytes + 4096);
    // Written once, ahead of the queries, because each query's Connection property refers to this
    // object by name.
    out += "  object Connection: TFDConnection\n    Params.Strings = (\n      'Database=orders.db'\n"
           "      'DriverID=SQLite')\n    LoginPrompt = False\n    Left = 16\n    Top = 16\n  end\n";
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string n = N(i);
        AppendQuery(out, "Query" + n, i);
        // The combo boxes stand in 30 rows, 24 apart, and then start again from the top: number 31
        // has the same place as number 1.
        out += "  object Choice" + n + ": TComboBox\n" + Bounds("    ", 8, 8 + i % 30 * 24, 145, 21) +
               "    Items.Strings = (\n";
        for (int k = 0; k < 12; ++k)
            out += "      'Choice " + N(k) + " of list " + n + "'\n";
        // Overwrites the newline after the last item with the parenthesis that closes the list, so
        // that it stands on the item's own line. This relies on the loop having written at least
        // one item; otherwise it would replace the newline after the opening parenthesis.
        out.back() = ')';
        out += "\n  end\n";
        // Characters outside ASCII are written as decimal codes between the quoted runs, such as
        // #233 for an accented e, so the file itself stays plain ASCII. The second line of the
        // memo is an empty string, which has to be kept as an item of the list.
        out += "  object Notes" + n + ": TMemo\n" + Bounds("    ", 160, 8 + i % 30 * 24, 400, 89) +
               "    Lines.Strings = (\n      'Notes for the orders of region " + n +
               "'\n      ''\n      'Caf'#233' cr'#232'me, na'#239've: #1076#1072'\n"
               "      'A line of a memo that is long enough to need most of the width of the editor, as notes "
               "are')\n    ScrollBars = ssVertical\n    TabOrder = " +
               N(i) + "\n  end\n";
        // The caption starts on the line after its equals sign and is joined from pieces with plus
        // signs. The first break falls inside the word longer, so a reader must join the pieces
        // with nothing between them. The hint holds a line break as the codes 13 and 10 between
        // two quoted runs.
        out += "  object Hint" + n + ": TLabel\n" + Bounds("    ", 8, 600, 700, 13) +
               "    Caption = \n      'A long caption that the designer splits over lines of the file when it is "
               "long' +\n      'er than a line should be, and goes on for a while, naming the orders of region " +
               n + "' +\n      ' and what is to be done with them'\n    Hint = 'Line one'#13#10'Line two'\n  end\n";
    }
    out += "end\n";
    return out;
}

// A picture of the size given as a picture stores it: its class's name, then bytes, written as
// the designer writes binary data, 32 bytes a line.
void AppendBinary(std::string& out, const std::string& indent, const std::string& name, std::size_t bytes,
                  unsigned& state) {
    static const char digits[] = "0123456789ABCDEF";
    out += indent + name + " = {";
    // A length byte of 7 and then the seven letters of the name, eight bytes in all. The hex
    // escape ends at the T, which is not a hex digit.
    const std::string head = "\x07TBitmap";
    for (std::size_t b = 0; b < bytes; ++b) {
        // The break comes before the first byte of each line, the very first included, so the data
        // starts below the brace and the closing brace follows the last digit directly. 1334 bytes
        // make 41 full lines and one of 22 bytes.
        if (b % 32 == 0)
            out += "\n" + indent + "  ";
        // A linear congruential step, taken for every byte, those of the name included; unsigned
        // arithmetic wraps without error. The state belongs to the caller, so the next block
        // carries on from here and gets different bytes.
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 of the state, because the low bits of such a generator repeat after
        // short periods.
        const unsigned byte = b < head.size() ? static_cast<unsigned char>(head[b]) : (state >> 16) & 0xFF;
        // The high half of the byte goes first, so the T of the name, 0x54, is written as 54.
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    out += "}\n";
}

// Images with pictures, buttons with glyphs and image lists with bitmaps: nearly all of the text
// is hex digits.
std::string BinaryForm(std::size_t targetBytes) {
    std::string out = FormHeader("object", "FormPictures", "Pictures");
    out.reserve(targetBytes + 4096);
    // A fixed seed, local to the call, so the same target size gives the same text in every run
    // and timings can be compared.
    unsigned state = 12345;
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string n = N(i);
        out += "  object Image" + n + ": TImage\n" + Bounds("    ", 8, 8, 105, 105);
        // Picture sizes cycle through eight steps, from 4096 bytes to 61440, and the ninth picture
        // is 4096 again. Each byte takes two digits, so the largest is 122,880 digits plus
        // indents, and the form may pass its target by about that much.
        AppendBinary(out, "    ", "Picture.Data", 4096 + i % 8 * 8192, state);
        out += "  end\n  object SpeedButton" + n + ": TSpeedButton\n" + Bounds("    ", 120, 8, 23, 22);
        AppendBinary(out, "    ", "Glyph.Data", 1334, state);
        out += "    OnClick = ButtonClick\n  end\n";
        // Image lists come with rounds 0, 4, 8 and so on, so even the smallest form that has a
        // picture has one of them too.
        if (i % 4 == 0) {
            out += "  object Images" + n + ": TImageList\n    Left = 200\n    Top = 8\n";
            AppendBinary(out, "    ", "Bitmap", 8192, state);
            out += "  end\n";
        }
    }
    out += "end\n";
    return out;
}

// Collections: a grid's columns, a status bar's panels, a list view's columns, a dataset's field
// definitions and a query's parameters.
std::string CollectionsForm(std::size_t targetBytes) {
    std::string out = FormHeader("object", "FormCollections", "Collections");
    out.reserve(targetBytes + 4096);
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string n = N(i);
        out += "  object Orders" + n + ": TClientDataSet\n    FieldDefs = <";
        // Even columns are integers. Odd ones are wide strings, whose Size line is carried inside
        // the type's text, so that it appears for them alone.
        for (int k = 0; k < 6; ++k)
            out += "\n      item\n        Name = 'Column" + N(k) +
                   "'\n        DataType = " + (k % 2 == 0 ? "ftInteger" : "ftWideString\n        Size = 40") +
                   "\n      end";
        // The angle bracket closes a collection directly after the end of its last item, with no
        // line of its own.
        out += ">\n    Params = <\n      item\n        DataType = ftInteger\n        Name = 'ID'\n"
               "        ParamType = ptInput\n      end>\n    Left = 16\n    Top = 16\n  end\n";
        out += "  object Grid" + n + ": TDBGrid\n" + Bounds("    ", 0, 0, 800, 300) + "    TabOrder = " + n +
               "\n    Columns = <";
        // The grid's columns name the same six fields, Column0 to Column5, that the dataset above
        // defines. Their widths run from 64 to 104 in steps of 8.
        for (int k = 0; k < 6; ++k)
            out += "\n      item\n        Expanded = False\n        FieldName = 'Column" + N(k) +
                   "'\n        Title.Caption = 'Column " + N(k) + "'\n        Width = " + N(64 + k * 8) +
                   "\n        Visible = True\n      end";
        out += ">\n  end\n  object Status" + n +
               ": TStatusBar\n    Left = 0\n    Top = 581\n    Width = 800\n"
               "    Height = 19\n    Panels = <\n      item\n        Width = 200\n      end\n      item\n"
               "        Text = 'Ready'\n        Width = 50\n      end>\n  end\n";
        out += "  object List" + n + ": TListView\n" + Bounds("    ", 0, 300, 800, 200) + "    Columns = <";
        for (int k = 0; k < 4; ++k)
            out += "\n      item\n        Caption = 'Heading " + N(k) + "'\n        Width = 120\n      end";
        out += ">\n    ViewStyle = vsReport\n  end\n";
    }
    out += "end\n";
    return out;
}

// A frame of a few labelled boxes, which the descendant form places many times.
std::string AddressFrame() {
    // The root is named here without FormHeader, since a frame has no caption, client size or
    // OnCreate in this text.
    std::string out = "object FrameAddress: TFrameAddress\n  Left = 0\n  Top = 0\n  Width = 320\n  Height = 96\n"
                      "  TabOrder = 0\n";
    // These names become parts of the controls' names. InheritedForm overrides LabelStreet,
    // EditStreet and EditCity, so renaming a box here means changing it there too.
    const char* boxes[] = {"Street", "City", "Zip", "Country"};
    int i = 0;
    for (const char* box : boxes) {
        // Rows are 22 apart and the label sits 4 below its edit's top. The last edit spans 70 to
        // 91, inside the frame's height of 96.
        out += "  object Label" + std::string(box) + ": TLabel\n" + Bounds("    ", 8, 8 + i * 22, 50, 13) +
               "    Caption = '" + box + "'\n  end\n";
        out += "  object Edit" + std::string(box) + ": TEdit\n" + Bounds("    ", 64, 4 + i * 22, 240, 21) +
               "    TabOrder = " + N(i) + "\n    OnChange = EditChange\n  end\n";
        ++i;
    }
    out += "end\n";
    return out;
}

// The ancestor's form: a top panel with buttons, a bottom panel, a grid's place.
std::string BaseForm() {
    std::string out = FormHeader("object", "FormBase", "Base");
    // PanelTop and ButtonTop0 are the names that InheritedForm overrides, so they have to stay the
    // same in both.
    out += "  object PanelTop: TPanel\n" + Bounds("    ", 0, 0, 800, 41) + "    Align = alTop\n    TabOrder = 0\n";
    for (int i = 0; i < 8; ++i)
        out += "    object ButtonTop" + N(i) + ": TButton\n" + Bounds("      ", 8 + i * 80, 8, 75, 25) +
               "      Caption = 'Action " + N(i) + "'\n      TabOrder = " + N(i) +
               "\n      OnClick = ButtonClick\n"
               "    end\n";
    // The bottom panel's top of 559 plus its height of 41 gives the form's client height of 600.
    out += "  end\n  object PanelBottom: TPanel\n" + Bounds("    ", 0, 559, 800, 41) +
           "    Align = alBottom\n    TabOrder = 1\n    object ButtonOK: TButton\n" + Bounds("      ", 632, 8, 75, 25) +
           "      Caption = 'OK'\n      ModalResult = 1\n      TabOrder = 0\n"
           "    end\n  end\nend\n";
    return out;
}

// A descendant of the base form that overrides some of what it inherits and places the address
// frame many times, each with values of its own over the frame's.
std::string InheritedForm(std::size_t targetBytes) {
    std::string out = FormHeader("inherited", "FormOrders", "Orders");
    out.reserve(targetBytes + 4096);
    // An inherited block carries only what differs from the ancestor: a height of 49 in place of
    // 41, and a caption in place of Action 0. The button is nested in its panel just as in
    // BaseForm.
    out += "  inherited PanelTop: TPanel\n    Height = 49\n    inherited ButtonTop0: TButton\n"
           "      Caption = 'New order'\n    end\n  end\n";
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string n = N(i);
        // Frames alternate between two columns, at left 8 and 338, each 100 lower than the one
        // before, and the places repeat after 40. Tab orders start at 2 because the base form's
        // two panels hold 0 and 1. EditCity replaces the frame's EditChange with the form's own
        // CityChange, while EditStreet changes only its text and keeps the frame's handler.
        out += "  inline FrameAddress" + n + ": TFrameAddress\n" +
               Bounds("    ", 8 + i % 2 * 330, 60 + i % 40 * 100, 320, 96) + "    TabOrder = " + N(i + 2) +
               "\n    inherited LabelStreet: TLabel\n      Caption = 'Street of " + n +
               "'\n    end\n    inherited EditStreet: TEdit\n      Text = 'Main street " + n +
               "'\n    end\n    inherited EditCity: TEdit\n      Text = 'Springfield'\n      OnChange = CityChange\n"
               "    end\n  end\n";
        // The note's top is 98 below its frame's, which leaves 2 under the frame's height of 96.
        out += "  object Note" + n + ": TLabel\n" + Bounds("    ", 8, 60 + i % 40 * 100 + 98, 300, 13) +
               "    Caption = 'Address " + n + "'\n  end\n";
    }
    out += "end\n";
    return out;
}

// Small datasets with field definitions and the persistent fields made from them, each with a
// data source, as a designer writes them for many tables; no storage.
std::string DataSetsModule(std::size_t targetBytes) {
    std::string out = "object DmTables: TDmTables\n  OldCreateOrder = False\n  Height = 480\n  Width = 640\n";
    out.reserve(targetBytes + 4096);
    // The two arrays run in parallel: the same index gives a field definition's type and the class
    // of the persistent field made from it. A type added to one needs its class at the same place
    // in the other.
    const char* types[] = {"ftInteger", "ftWideString", "ftDateTime", "ftFloat"};
    const char* classes[] = {"TIntegerField", "TWideStringField", "TDateTimeField", "TFloatField"};
    for (int i = 0; out.size() < targetBytes; ++i) {
        const std::string table = "Table" + N(i);
        // Forty tables to a row: table 41 is at left 120 and top 88. The dataset and its data
        // source share the place.
        const std::string place = "    Left = " + N(24 + i % 40 * 96) + "\n    Top = " + N(24 + i / 40 * 64) + "\n";
        // Tables have 3, 4 or 5 fields in turn. The fifth field wraps around to the first type,
        // integer.
        const int fields = 3 + i % 3;
        out += "  object " + table + ": TClientDataSet\n    FieldDefs = <";
        for (int k = 0; k < fields; ++k) {
            out += "\n      item\n        Name = 'Column" + N(k) + "'\n        DataType = " + types[k % 4] + "\n";
            // Index 1 is the wide string, the one type here with a size; the persistent field
            // below repeats the same 40.
            if (k % 4 == 1)
                out += "        Size = 40\n";
            out += "      end";
        }
        // The place is written before the fields because an object's own properties precede its
        // nested objects in a form file.
        out += ">\n" + place;
        for (int k = 0; k < fields; ++k) {
            out += "    object " + table + "Column" + N(k) + ": " + classes[k % 4] + "\n      DisplayLabel = 'Column " +
                   N(k) + "'\n      FieldName = 'Column" + N(k) + "'\n";
            if (k % 4 == 1)
                out += "      Size = 40\n";
            if (k == 0)
                out += "      Required = True\n";
            out += "    end\n";
        }
        // The first end closes the dataset after its fields, so the data source is its sibling and
        // refers to it by name.
        out += "  end\n  object " + table + "Source: TDataSource\n    DataSet = " + table + "\n" + place + "  end\n";
    }
    out += "end\n";
    return out;
}

} // namespace

const std::vector<TModuleShape>& ModuleShapes() {
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // program. Each name must match a comparison in ShapeFiles exactly, or asking for that shape
    // raises an exception.
    static const std::vector<TModuleShape> shapes = {
        {"data", "datasets with fields, data sources and a storage"},
        {"datasets", "many small datasets with fields, no storage"},
        {"controls", "a form of panels of controls, short properties"},
        {"strings", "string lists and long strings"},
        {"binary", "pictures, glyphs and bitmaps"},
        {"collections", "columns, panels, field definitions, parameters"},
        {"inherited", "a descendant form with frames placed on it"},
    };
    return shapes;
}

std::vector<TShapeFile> ShapeFiles(const std::string& shape, std::size_t targetBytes) {
    // Covers every event named by the forms that use this list; a form may name fewer.
    const std::vector<std::string> formHandlers = {"FormCreate", "EditChange", "ButtonClick", "ComboChange"};
    if (shape == "data")
        return {{"DataModule.dfm", ObjectDenseDataModule(targetBytes), true}};
    // The data module's text names no event, so its unit gets an empty handler list.
    if (shape == "datasets")
        return {{"DmTables.dfm", DataSetsModule(targetBytes), true},
                {"DmTables.pas", UnitOf("DmTables", "TDmTables", "TDataModule", {}), false}};
    if (shape == "controls")
        return {{"FormControls.dfm", ControlsForm(targetBytes), true},
                {"FormControls.pas", UnitOf("FormControls", "TFormControls", "TForm", formHandlers), false}};
    if (shape == "strings")
        return {{"FormStrings.dfm", StringsForm(targetBytes), true},
                {"FormStrings.pas", UnitOf("FormStrings", "TFormStrings", "TForm", formHandlers), false}};
    if (shape == "binary")
        return {{"FormPictures.dfm", BinaryForm(targetBytes), true},
                {"FormPictures.pas", UnitOf("FormPictures", "TFormPictures", "TForm", formHandlers), false}};
    if (shape == "collections")
        return {{"FormCollections.dfm", CollectionsForm(targetBytes), true},
                {"FormCollections.pas", UnitOf("FormCollections", "TFormCollections", "TForm", formHandlers), false}};
    // Only FormOrders grows with the target; the base form and the frame have a fixed size. The
    // descendant's unit declares CityChange alone, because FormCreate comes from TFormBase, and
    // EditChange belongs to the frame's own class.
    if (shape == "inherited")
        return {{"FormOrders.dfm", InheritedForm(targetBytes), true},
                {"FormOrders.pas", UnitOf("FormOrders", "TFormOrders", "TFormBase", {"CityChange"}), false},
                {"FormBase.dfm", BaseForm(), true},
                {"FormBase.pas", UnitOf("FormBase", "TFormBase", "TForm", formHandlers), false},
                {"FrameAddress.dfm", AddressFrame(), true},
                {"FrameAddress.pas", UnitOf("FrameAddress", "TFrameAddress", "TFrame", {"EditChange"}), false}};
    // Reached when no name matched. The comparison is exact, so a different letter case or an
    // empty name ends here too.
    throw std::invalid_argument("no module shape " + shape);
}
