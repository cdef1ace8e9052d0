// A form read from its text description (group boxes, labels, combo boxes, buttons bound to
// the form's methods), run modally on the memory backend.
#include "tests/support/VclTestForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/forms/ParserError.h"
#include "platform/packages/PlatformUnits.h"
#include "platform/rtl/ModuleList.h"
#include "platform/vcl/CreateForm.h"

#include <string>

namespace {

// Checks that a form described in text comes out as a live control tree and then works in a modal
// loop. The descriptions are registered as RCDATA resources of this module, and CreateForm reads
// the one in force, builds the controls, fills the fields and binds the events through the names
// given in the class registration. The fixture starts the units before it registers the resources
// and stops them in reverse. One test looks at the loaded tree, one drives it with queued input,
// and the last swaps in a description that fails, to see that nothing of the half-read form stays
// behind.
class TConnectForm : public TForm {
    BRELT_CLASS(TConnectForm)

    explicit TConnectForm(TComponent* owner) : TForm(owner) {}

    // Null until the load assigns each from the child whose name was registered for it. OptionsBox
    // and CancelButton have no field here and are built all the same.
    TGroupBox* ServerBox = nullptr;
    TLabel* HostLabel = nullptr;
    TComboBox* HostCombo = nullptr;
    TComboBox* PortCombo = nullptr;
    TComboBox* ModeCombo = nullptr;
    TButton* TestButton = nullptr;
    TButton* OKButton = nullptr;

    // Counts OnChange of HostCombo. The load sets its text and FormCreate adds entries, and
    // neither may raise the event, so the count stays 0 until the driver types.
    int HostChanges = 0;
    std::string TestResult;

    // Runs after the whole description is read, so the loaded texts are in place when the entries
    // arrive: HostCombo already holds "localhost", and adding that entry makes its ItemIndex 0.
    void FormCreate(TObject*) {
        for (const char* host : {"localhost", "db.example"})
            HostCombo->Items()->Add(host);
        for (const char* port : {"5432", "3306"})
            PortCombo->Items()->Add(port);
        // PortCombo has no Text in the description; selecting entry 0 is what gives it "5432".
        PortCombo->SetItemIndex(0);
        for (const char* mode : {"fast", "safe"})
            ModeCombo->Items()->Add(mode);
    }
    void HostComboChange(TObject*) { ++HostChanges; }
    void TestButtonClick(TObject*) {
        TestResult = HostCombo->Text() + ":" + PortCombo->Text();
        // On the memory backend this needs an answer waiting in the queue; without one the call
        // raises instead of returning.
        MessageDlg("Connected to " + TestResult, mtInformation, {mbOK}, 0);
    }
};

// The order of the text differs from the tab order on purpose of the checks: PortCombo comes
// before HostCombo but has TabOrder 1, and OptionsBox comes after ServerBox but has 0.
// ActiveControl and FocusControl name controls that are read further down, so they can be resolved
// only once those exist.
const char ConnectDescription[] = R"(object ConnectForm: TConnectForm
  Left = 200
  Top = 120
  BorderStyle = bsDialog
  Caption = 'Connect'
  ClientHeight = 180
  ClientWidth = 320
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'Segoe UI'
  Font.Style = [fsBold]
  OldCreateOrder = False
  Position = poScreenCenter
  ActiveControl = PortCombo
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 15
  object ServerBox: TGroupBox
    Left = 8
    Top = 8
    Width = 150
    Height = 100
    Caption = 'Server'
    TabOrder = 1
    object HostLabel: TLabel
      Left = 8
      Top = 20
      Width = 30
      Height = 15
      Caption = '&Host:'
      FocusControl = HostCombo
    end
    object PortCombo: TComboBox
      Left = 8
      Top = 64
      Width = 130
      Height = 23
      Style = csDropDownList
      TabOrder = 1
    end
    object HostCombo: TComboBox
      Left = 8
      Top = 36
      Width = 130
      Height = 23
      TabOrder = 0
      Text = 'localhost'
      OnChange = HostComboChange
    end
  end
  object OptionsBox: TGroupBox
    Left = 164
    Top = 8
    Caption = 'Options'
    TabOrder = 0
    object ModeCombo: TComboBox
      Left = 8
      Top = 20
      TabOrder = 0
      Text = 'fast'
    end
  end
  object TestButton: TButton
    Left = 8
    Top = 148
    Caption = '&Test'
    TabOrder = 2
    OnClick = TestButtonClick
  end
  object OKButton: TButton
    Left = 156
    Top = 148
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
  object CancelButton: TButton
    Left = 238
    Top = 148
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 4
  end
end
)";

// Correct up to ClientWidth, which gets a string where a number is needed. By then the form has
// begun to take its values, which gives the half-read state the last test is about.
const char BrokenDescription[] =
    "object ConnectForm: TConnectForm\n  Caption = 'Connect'\n  ClientWidth = 'wide'\nend\n";

} // namespace

// Description and class meet only through these strings: Field names match the children, Method
// names match the event values. Renaming a member or an object means changing both the text and
// this list.
BRELT_DEFINE_CLASS(TConnectForm, TForm,
                   builder.Creatable()
                       .Field("ServerBox", &TConnectForm::ServerBox)
                       .Field("HostLabel", &TConnectForm::HostLabel)
                       .Field("HostCombo", &TConnectForm::HostCombo)
                       .Field("PortCombo", &TConnectForm::PortCombo)
                       .Field("ModeCombo", &TConnectForm::ModeCombo)
                       .Field("TestButton", &TConnectForm::TestButton)
                       .Field("OKButton", &TConnectForm::OKButton)
                       .Method("FormCreate", &TConnectForm::FormCreate)
                       .Method("HostComboChange", &TConnectForm::HostComboChange)
                       .Method("TestButtonClick", &TConnectForm::TestButtonClick))

namespace {

HINSTANCE ThisModule() {
    // A static object lies inside the module's image, while an ordinary local would lie on the
    // stack, so its address tells FindHInstance which module holds this code.
    static const int anchor = 0;
    return FindHInstance(&anchor);
}

// The size leaves out the literal's terminating zero, so only the text itself is read. The null
// entry marks the end of the table.
const TResourceEntry ConnectResources[] = {
    {"TCONNECTFORM", RT_RCDATA, reinterpret_cast<const unsigned char*>(ConnectDescription),
     sizeof ConnectDescription - 1},
    {nullptr, nullptr, nullptr, 0},
};

// Carries the same resource name as the table above, so the same CreateForm call reads the broken
// text once this table is registered.
const TResourceEntry BrokenResources[] = {
    {"TCONNECTFORM", RT_RCDATA, reinterpret_cast<const unsigned char*>(BrokenDescription),
     sizeof BrokenDescription - 1},
    {nullptr, nullptr, nullptr, 0},
};

class VclFormLoadTest : public VclTest {
protected:
    void SetUp() override {
        VclTest::SetUp();
        // From the base units up to the forms. TearDown is the exact mirror, so a unit added here
        // needs its counterpart at the mirrored place there.
        ClassesInitialization();
        GraphicsInitialization();
        ControlsInitialization();
        StdCtrlsInitialization();
        FormsInitialization();
        RegisterModule(ThisModule(), ConnectResources);
    }
    void TearDown() override {
        // Removes whichever table is registered at the end, so a test that swaps tables leaves
        // none to the next.
        UnregisterModule(ThisModule());
        FormsFinalization();
        StdCtrlsFinalization();
        ControlsFinalization();
        GraphicsFinalization();
        ClassesFinalization();
        VclTest::TearDown();
    }
};

TEST_F(VclFormLoadTest, DescriptionBuildsTheControlTree) {
    std::unique_ptr<TConnectForm> form = CreateForm<TConnectForm>();
    EXPECT_EQ(form->Name(), "ConnectForm");
    EXPECT_EQ(form->Caption(), "Connect");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->ClientWidth(), 320);
    EXPECT_EQ(form->TextHeight(), 15);
    // An ASSERT, since the lines below dereference the field and a null would crash the run.
    ASSERT_NE(form->HostCombo, nullptr) << "fields are assigned from the children's names";
    EXPECT_EQ(form->HostCombo->Parent(), form->ServerBox);
    EXPECT_EQ(form->HostLabel->FocusControl(), form->HostCombo);
    EXPECT_EQ(form->HostLabel->Font()->Name(), "Segoe UI") << "children take the form's font";
    EXPECT_EQ(form->ActiveControl(), form->PortCombo);
    EXPECT_EQ(form->PortCombo->Text(), "5432") << "FormCreate ran after the load";
    EXPECT_EQ(form->HostCombo->ItemIndex(), 0) << "the loaded text matches the entry added later";
    EXPECT_EQ(form->HostChanges, 0) << "neither the load nor FormCreate is user input";
    std::vector<std::string> order;
    // OptionsBox has TabOrder 0, so its ModeCombo leads; ServerBox at 1 follows with HostCombo 0
    // and PortCombo 1, then the buttons at 2, 3 and 4.
    for (TWinControl* w : form->TabOrderList())
        order.push_back(w->Name());
    EXPECT_EQ(order, (std::vector<std::string>{"ModeCombo", "HostCombo", "PortCombo", "TestButton", "OKButton",
                                               "CancelButton"}))
        << "TabOrder values from the description are sorted out once all siblings exist";
}

TEST_F(VclFormLoadTest, LoadedFormRunsModally) {
    std::unique_ptr<TConnectForm> form = CreateForm<TConnectForm>();
    std::string focusedFirst;
    // The queued actions run one at a time inside ShowModal. This one only looks, so it must come
    // before any input that moves the focus.
    Backend().Queue([&](TMemoryDriver& d) { focusedFirst = d.Focused() != nullptr ? d.Focused()->Name() : ""; });
    Backend().Queue([](TMemoryDriver& d) { d.Pick("PortCombo", "3306"); });
    Backend().Queue([](TMemoryDriver& d) { d.Type("HostCombo", "db.example"); });
    Backend().Queue([](TMemoryDriver& d) { d.Click("Test"); });
    // Answers the MessageDlg of TestButtonClick. Answers have a queue of their own, so this has to
    // be there before ShowModal, but its place among the actions does not matter.
    Backend().QueueAnswer(mbOK);
    // The click left the focus on TestButton, where Enter would click it again. From PortCombo,
    // Enter goes to OKButton, whose ModalResult 1 ends the loop.
    Backend().Queue([](TMemoryDriver& d) { d.Press(TMemoryKey::ShiftTab); }); // back to PortCombo
    Backend().Queue([](TMemoryDriver& d) { d.Press(TMemoryKey::Enter); });
    EXPECT_EQ(form->ShowModal(), mrOk) << "Enter on a combo box presses the Default button";
    EXPECT_EQ(focusedFirst, "PortCombo") << "the description's ActiveControl has the focus";
    EXPECT_EQ(form->TestResult, "db.example:3306");
    // One Type is one change, however many characters it has.
    EXPECT_EQ(form->HostChanges, 1);
    EXPECT_EQ(form->PortCombo->Text(), "3306") << "Enter leaves the list alone";
    EXPECT_EQ(form->HostCombo->ItemIndex(), 1);
    ASSERT_EQ(Backend().Dialogs().size(), 1u);
    EXPECT_EQ(Backend().Dialogs()[0].Text, "Connected to db.example:3306");
}

TEST_F(VclFormLoadTest, FormWhoseDescriptionFailsIsFreed) {
    // Takes the place of the table that SetUp registered for this module, until the good one is
    // registered again below.
    RegisterModule(ThisModule(), BrokenResources);
    EXPECT_THROW(CreateForm<TConnectForm>(), EParserError);
    TComponent owner(nullptr);
    EXPECT_THROW(CreateForm<TConnectForm>(owner), EParserError);
    EXPECT_EQ(owner.ComponentCount(), 0) << "the owner does not keep a half-read form";
    RegisterModule(ThisModule(), ConnectResources);
    // The form belongs to the local owner, which frees it at the end of the test, before TearDown
    // stops the units.
    TConnectForm& owned = CreateForm<TConnectForm>(owner);
    EXPECT_EQ(owned.Owner(), &owner);
}

} // namespace
