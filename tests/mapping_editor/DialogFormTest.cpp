/*
 * Checks that the mapping dialog built from its form description has the expected controls, window
 * properties and published fields, and that a bad or absent description raises a precise error. A
 * table of expected controls is compared with the components found by name in a fresh dialog, and
 * the component count rules out extras. For the error cases, two derived dialog classes are looked
 * up under their own names, one with a damaged resource registered by the test and one with none.
 */
#include "tests/support/MappingFixture.h"

#include "platform/forms/ParserError.h"
#include "platform/rtl/ModuleList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"

namespace {

// The values expected for one control; Parent and Handler are names, compared as text.
struct ControlRow {
    const char* Name;
    const char* Class;
    const char* Parent;
    const char* Caption; // for labels, group boxes and buttons
    // Relative to the parent, so DSC and DSI can both have a Top of 24 while standing in different
    // group boxes.
    int Left, Top, Width, Height;
    // Counted separately within each parent: the form's own children use 0 to 4, and both group
    // boxes start again at 0.
    int TabOrder; // -1 for labels
    // The name of the OnChange or OnClick method; empty for labels and group boxes.
    const char* Handler;
};

// Holds 37 rows, the same number as the published fields checked further down. Texts are compared
// exactly, including the trailing blank in "Items ". A control added to the form needs a row here,
// or the final component count fails.
const ControlRow Controls[] = {
    {"GroupBox1", "TGroupBox", "SFieldMappingEdit", "Categories", 0, 0, 473, 121, 4, ""},
    {"GroupBox2", "TGroupBox", "SFieldMappingEdit", "Items ", -1, 127, 473, 192, 0, ""},
    {"Button3", "TButton", "SFieldMappingEdit", "Validate", 235, 335, 75, 25, 3, "Button3Click"},
    {"Button2", "TButton", "SFieldMappingEdit", "Cancel", 316, 335, 75, 25, 2, "Button2Click"},
    {"Button1", "TButton", "SFieldMappingEdit", "OK", 397, 335, 75, 25, 1, "Button1Click"},
    {"DSC", "TComboBox", "GroupBox1", "", 102, 24, 94, 21, 0, "DSCChange"},
    {"CDataField", "TComboBox", "GroupBox1", "", 341, 24, 94, 21, 1, "CListTypeChange"},
    {"CListType", "TComboBox", "GroupBox1", "", 102, 56, 94, 21, 2, "CListTypeChange"},
    {"CService", "TComboBox", "GroupBox1", "", 341, 56, 94, 21, 3, "CListTypeChange"},
    {"CSyncToken", "TComboBox", "GroupBox1", "", 102, 83, 94, 21, 4, "CListTypeChange"},
    {"CUsername", "TComboBox", "GroupBox1", "", 341, 83, 94, 21, 5, "CListTypeChange"},
    {"Label1", "TLabel", "GroupBox1", "DataSource", 16, 27, 56, 13, -1, ""},
    {"Label16", "TLabel", "GroupBox1", "Data Field", 237, 27, 48, 13, -1, ""},
    {"Label2", "TLabel", "GroupBox1", "List Type Field", 16, 59, 68, 13, -1, ""},
    {"Label3", "TLabel", "GroupBox1", "Service Field", 237, 59, 60, 13, -1, ""},
    {"Label4", "TLabel", "GroupBox1", "SyncTokenField", 16, 86, 74, 13, -1, ""},
    {"Label5", "TLabel", "GroupBox1", "Username Field", 237, 86, 73, 13, -1, ""},
    {"DSI", "TComboBox", "GroupBox2", "", 118, 24, 94, 21, 0, "DSIChange"},
    {"IDataField", "TComboBox", "GroupBox2", "", 118, 51, 94, 21, 1, "CListTypeChange"},
    {"IContentType", "TComboBox", "GroupBox2", "", 352, 51, 94, 21, 2, "CListTypeChange"},
    {"IItemState", "TComboBox", "GroupBox2", "", 118, 78, 94, 21, 3, "CListTypeChange"},
    {"IPathField", "TComboBox", "GroupBox2", "", 352, 78, 94, 21, 4, "CListTypeChange"},
    {"IModifiedDateTime", "TComboBox", "GroupBox2", "", 118, 105, 94, 21, 5, "CListTypeChange"},
    {"ICreationDateField", "TComboBox", "GroupBox2", "", 353, 105, 94, 21, 6, "CListTypeChange"},
    {"IETagField", "TComboBox", "GroupBox2", "", 118, 132, 94, 21, 7, "CListTypeChange"},
    {"IForeignKey1", "TComboBox", "GroupBox2", "", 118, 161, 94, 21, 8, "CListTypeChange"},
    {"IForeignKey2", "TComboBox", "GroupBox2", "", 265, 161, 94, 21, 9, "CListTypeChange"},
    {"Label14", "TLabel", "GroupBox2", "DataSource", 16, 27, 56, 13, -1, ""},
    {"Label6", "TLabel", "GroupBox2", "Data Field", 16, 55, 48, 13, -1, ""},
    {"Label7", "TLabel", "GroupBox2", "Content Type Field", 237, 55, 91, 13, -1, ""},
    {"Label8", "TLabel", "GroupBox2", "Item State Field", 16, 82, 76, 13, -1, ""},
    {"Label10", "TLabel", "GroupBox2", "PathField", 237, 82, 44, 13, -1, ""},
    {"Label12", "TLabel", "GroupBox2", "Modified Date Field", 16, 109, 91, 13, -1, ""},
    {"Label13", "TLabel", "GroupBox2", "Creation Date Field", 237, 109, 92, 13, -1, ""},
    {"Label9", "TLabel", "GroupBox2", "ETag Field", 16, 136, 49, 13, -1, ""},
    {"Label11", "TLabel", "GroupBox2", "Foreign Key Alias", 16, 165, 82, 13, -1, ""},
    {"Label15", "TLabel", "GroupBox2", "=", 237, 165, 8, 13, -1, ""},
};

// Reads the method name from the event this kind of control uses: OnChange for combo boxes,
// OnClick for buttons. Other controls give an empty string, which matches their rows.
std::string HandlerOf(TComponent& c) {
    if (auto* combo = dynamic_cast<TComboBox*>(&c))
        return combo->OnChange().MethodName;
    if (auto* button = dynamic_cast<TButton*>(&c))
        return button->OnClick().MethodName;
    return "";
}

// A dialog class whose module holds a damaged description of it.
class TDamagedMappingEdit : public TSFieldMappingEdit {
    // Gives the class a name of its own, under which its description is looked up; the inherited
    // constructors are enough for the rest.
    BRELT_CLASS(TDamagedMappingEdit)
    using TSFieldMappingEdit::TSFieldMappingEdit;
};
// The class adds no members of its own, so the builder is merely marked as used.
BRELT_DEFINE_CLASS(TDamagedMappingEdit, TSFieldMappingEdit, (void)builder)

// And one whose module holds none.
class TUndescribedMappingEdit : public TSFieldMappingEdit {
    // Its base class does have a description, so this class also shows that the lookup does not
    // fall back to an ancestor's.
    BRELT_CLASS(TUndescribedMappingEdit)
    using TSFieldMappingEdit::TSFieldMappingEdit;
};
BRELT_DEFINE_CLASS(TUndescribedMappingEdit, TSFieldMappingEdit, (void)builder)

const char DamagedText[] = "object SFieldMappingEdit: TDamagedMappingEdit\n  ClientWidth = 'wide'\nend\n";
// The resource name is the class name in capitals. The size leaves out the terminating zero of the
// string literal, which is not part of the form text, and the row of nulls ends the table.
const TResourceEntry TestResources[] = {
    {"TDAMAGEDMAPPINGEDIT", RT_RCDATA, reinterpret_cast<const unsigned char*>(DamagedText), sizeof DamagedText - 1},
    {nullptr, nullptr, nullptr, 0},
};

} // namespace

class DialogFormTest : public MappingTest {};

TEST_F(DialogFormTest, EveryControlStandsAsDescribed) {
    TSFieldMappingEdit& dialog = CreateDialog();
    for (const ControlRow& row : Controls) {
        auto* control = dynamic_cast<TControl*>(dialog.FindComponent(row.Name));
        // Stops the test here, since the checks below use the pointer.
        ASSERT_NE(control, nullptr) << row.Name;
        EXPECT_EQ(control->ClassName(), row.Class) << row.Name;
        ASSERT_NE(control->Parent(), nullptr) << row.Name;
        EXPECT_EQ(control->Parent()->Name(), row.Parent) << row.Name;
        // A combo box has no caption in the table; its text is checked further down.
        if (!dynamic_cast<TComboBox*>(control)) {
            EXPECT_EQ(control->Caption(), row.Caption) << row.Name;
        }
        EXPECT_EQ(control->Left(), row.Left) << row.Name;
        EXPECT_EQ(control->Top(), row.Top) << row.Name;
        EXPECT_EQ(control->Width(), row.Width) << row.Name;
        EXPECT_EQ(control->Height(), row.Height) << row.Name;
        // Labels are not windowed controls and have no tab order, so the -1 in their rows is never
        // compared.
        if (auto* win = dynamic_cast<TWinControl*>(control)) {
            EXPECT_EQ(win->TabOrder(), row.TabOrder) << row.Name;
        }
        EXPECT_EQ(HandlerOf(*control), row.Handler) << row.Name;
        if (auto* combo = dynamic_cast<TComboBox*>(control)) {
            // The boxes start empty, because creating the form does not load field names; that
            // takes a separate ReloadItems call.
            EXPECT_EQ(combo->Style(), csDropDown) << row.Name;
            EXPECT_FALSE(combo->Sorted()) << row.Name;
            EXPECT_EQ(combo->Items()->Count(), 0) << row.Name;
            EXPECT_EQ(combo->Text(), "") << row.Name;
        }
        if (auto* button = dynamic_cast<TButton*>(control)) {
            // The buttons have no modal result and no Enter or Esc role, so closing the dialog is
            // left to their click handlers.
            EXPECT_FALSE(button->Default()) << row.Name;
            EXPECT_FALSE(button->Cancel()) << row.Name;
            EXPECT_EQ(button->ModalResult(), mrNone) << row.Name;
        }
    }
    // The loop finds missing controls; this finds ones the table does not know.
    EXPECT_EQ(dialog.ComponentCount(), static_cast<int>(std::size(Controls)));
}

TEST_F(DialogFormTest, TheWindowAndThePublishedFields) {
    TSFieldMappingEdit& dialog = CreateDialog();
    EXPECT_EQ(dialog.Name(), "SFieldMappingEdit");
    EXPECT_EQ(dialog.Caption(), "Database Storage Mapping");
    EXPECT_EQ(dialog.BorderStyle(), bsDialog);
    EXPECT_EQ(dialog.Position(), poMainFormCenter);
    EXPECT_EQ(dialog.ClientWidth(), 473);
    EXPECT_EQ(dialog.ClientHeight(), 368);
    EXPECT_EQ(dialog.Left(), 0);
    EXPECT_EQ(dialog.Top(), 0);
    EXPECT_EQ(dialog.Color(), clBtnFace);
    EXPECT_EQ(dialog.Font()->Name(), "Tahoma");
    EXPECT_EQ(dialog.Font()->Height(), -11);
    EXPECT_EQ(dialog.Font()->Color(), clWindowText);
    EXPECT_EQ(dialog.Font()->Charset(), 1) << "DEFAULT_CHARSET";
    EXPECT_TRUE(dialog.Font()->Style().Empty());
    EXPECT_EQ(dialog.PixelsPerInch(), 96);
    EXPECT_EQ(dialog.TextHeight(), 13);
    EXPECT_FALSE(dialog.OldCreateOrder());
    // The focus starts on DSC even though GroupBox1 is last in the form's tab order.
    EXPECT_EQ(dialog.ActiveControl(), dialog.DSC);

    // Each published field refers to the control of its name.
    std::vector<std::string> declared;
    // Walks the fields in the order the class information lists them, keeping the names for the
    // order checks below.
    for (const TFieldInfo* field : TSFieldMappingEdit::StaticClass()->AllFields()) {
        declared.push_back(field->Name);
        // Compares pointers, so a field left null or bound to another control fails here.
        EXPECT_EQ(field->Read(dialog), dialog.FindComponent(field->Name)) << field->Name;
    }
    ASSERT_EQ(declared.size(), 37u);
    // Samples the start, the middle and the end of the declaration order, which differs from the
    // order of the Controls table.
    EXPECT_EQ(declared.front(), "GroupBox2");
    EXPECT_EQ(declared[8], "DSC");
    EXPECT_EQ(declared.back(), "CDataField");

    dialog.ErrorText = "line\n";
    // The member can be assigned directly, while the property built on it can be read but not
    // written. std::get throws if the value does not hold a string.
    EXPECT_EQ(std::get<std::string>(GetPropValue(dialog, "ErrorText")), "line\n");
    EXPECT_TRUE(TSFieldMappingEdit::StaticClass()->FindProperty("ErrorText")->IsReadOnly());
    EXPECT_EQ(dialog.ErrorLst, nullptr);
    EXPECT_FALSE(dialog.IsCollectingDataSources());
    EXPECT_EQ(SFieldMappingEdit, nullptr) << "the package never sets its form variable";
}

TEST_F(DialogFormTest, AMissingOrDamagedDescriptionRaisesAClearError) {
    // Its address stands for the module containing this test: FindHInstance turns it into the
    // handle used both to register and to unregister the resources.
    static int anchor = 0;
    RegisterModule(FindHInstance(&anchor), TestResources);
    try {
        CreateForm<TDamagedMappingEdit>();
        // A non-fatal failure, so the test goes on to the second class and still unregisters the
        // module.
        ADD_FAILURE() << "a damaged description must not load";
    } catch (const EParserError& e) {
        // The position counts from 1 and points at the bad value: in the second line, "
        // ClientWidth = " takes 16 columns, so the opening quote of 'wide' stands in column 17.
        EXPECT_EQ(e.Line, 2);
        EXPECT_EQ(e.Column, 17);
        EXPECT_NE(e.FileName.find("TDAMAGEDMAPPINGEDIT"), std::string::npos) << e.Message;
    }
    try {
        CreateForm<TUndescribedMappingEdit>();
        ADD_FAILURE() << "a class without description must not load";
    } catch (const EResNotFound& e) {
        // The message must name the resource that was looked for, in capitals like the entries of
        // the table.
        EXPECT_NE(e.Message.find("TUNDESCRIBEDMAPPINGEDIT"), std::string::npos) << e.Message;
    }
    // Takes the test's resources out again so that later tests in the same process do not find
    // them.
    UnregisterModule(FindHInstance(&anchor));
}
