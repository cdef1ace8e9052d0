// A component renamed in the Name row of the Inspector, as a person renames one: the module's
// references to it follow, and so does the field its root's class declares in the unit beside
// the module, both files written together by the next save, every other byte as it was. Undo
// takes all of it back. A reference the host keeps as written (of a component of a class it does
// not know) follows too. A name that is no identifier, or that another component has, is
// refused with nothing changed; a component an ancestor or a frame made keeps its name; what
// another open module holds of the old name is reported, not written.
#include "tests/window/DesignerWindowFixture.h"

#include "platform/rtl/AtomicFile.h"

#include <QLineEdit>

#include <filesystem>
#include <ostream>
#include <sys/stat.h>

namespace {

const char* const ShopForm = "object FrmShop: TFrmShop\n"
                             "  Caption = 'Shop'\n"
                             "  object Label1: TLabel\n"
                             "    Caption = 'Name'\n"
                             "    FocusControl = cbName\n"
                             "  end\n"
                             "  object cbName: TComboBox\n"
                             "    Left = 64\n"
                             "  end\n"
                             "  object Label2: TLabel\n"
                             "    FocusControl = cbName\n"
                             "  end\n"
                             "  object Query1: TVendorQuery\n"
                             "    Control = cbName\n"
                             "  end\n"
                             "end\n";

const char* const ShopUnit = "unit FrmShop;\n\ninterface\n\ntype\n"
                             "  TFrmShop = class(TForm)\n"
                             "    Label1: TLabel;\n"
                             "    { cbName: the customer's name }\n"
                             "    cbName  : TComboBox;\n"
                             "    Label2: TLabel;\n"
                             "  private\n"
                             "    FcbName: Integer;\n"
                             "  end;\n\nimplementation\n\nend.\n";

// Another module opened beside it, whose label refers to the combo box.
const char* const OtherForm = "object FrmOther: TFrmOther\n"
                              "  object Label9: TLabel\n"
                              "    FocusControl = FrmShop.cbName\n"
                              "  end\n"
                              "end\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class DesignerWindowRename : public DesignerWindow {
protected:
    void SetUp() override {
        DesignerWindow::SetUp();
        Folder.Write("FrmShop.dfm", ShopForm);
        Folder.Write("FrmShop.pas", ShopUnit);
    }

    // The name typed over in the Name row of the selected component.
    void TypeName(const char* name) {
        QWidget* editor = StartEditing("Name");
        ASSERT_NE(dynamic_cast<QLineEdit*>(editor), nullptr) << "the Name row is edited as text";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, name);
        PressEnter(editor);
    }
};

TEST_F(DesignerWindowRename, TheReferencesAndTheUnitsFieldFollowTheNewName) {
    OpenWindow("FrmShop.dfm");
    ClickComponent("cbName");
    EXPECT_EQ(InspectorNames().front(), "Name");
    EXPECT_EQ(ValueCell("Name").data().toString().toStdString(), "cbName");
    TypeName("cbCustomer");

    const std::string renamed = Replaced(ShopForm, "cbName", "cbCustomer");
    EXPECT_EQ(Window->Session()->Text(), renamed)
        << "the header and the three references (one of a class the host does not know), nothing else";
    EXPECT_EQ(Window->windowTitle().toStdString(), "FrmShop.dfm*");
    EXPECT_TRUE(FindRow(*Window->Components()->model(), "cbCustomer").isValid()) << "the pane shows the new name";
    EXPECT_EQ(Folder.Read("FrmShop.pas"), ShopUnit) << "nothing is written before the save";

    SaveWithKeys();
    EXPECT_EQ(Folder.Read("FrmShop.dfm"), renamed);
    const std::string unit = Replaced(ShopUnit, "    cbName  : TComboBox;", "    cbCustomer  : TComboBox;");
    EXPECT_EQ(Folder.Read("FrmShop.pas"), unit) << "the field only: the comment and FcbName stay";
    EXPECT_EQ(Window->windowTitle().toStdString(), "FrmShop.dfm");

    // One step back: the old name in the module, the pane and the unit; saved, both files again.
    KeyInWindow(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Window->Session()->Text(), ShopForm);
    EXPECT_TRUE(FindRow(*Window->Components()->model(), "cbName").isValid());
    EXPECT_EQ(Window->windowTitle().toStdString(), "FrmShop.dfm*");
    SaveWithKeys();
    EXPECT_EQ(Folder.Read("FrmShop.dfm"), ShopForm);
    EXPECT_EQ(Folder.Read("FrmShop.pas"), ShopUnit);

    KeyInWindow(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Window->Session()->Text(), renamed) << "redone";
}

struct TRefusedName {
    const char* Name;
    const char* Typed;
    const char* Message;
};
void PrintTo(const TRefusedName& c, std::ostream* out) { *out << c.Name; }

const TRefusedName RefusedNames[] = {
    {"NoIdentifier", "1st", "'1st' is not a valid component name"},
    {"AnotherComponentsName", "label1", "A component named label1 already exists"},
    {"Blank", "", "'' is not a valid component name"},
};

class DesignerWindowRefusedName : public DesignerWindowRename, public ::testing::WithParamInterface<TRefusedName> {};

TEST_P(DesignerWindowRefusedName, IsRefusedWithNothingChanged) {
    OpenWindow("FrmShop.dfm");
    ClickComponent("cbName");
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    TypeName(GetParam().Typed);
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(person.Seen().front().Text.toStdString(), GetParam().Message);
    EXPECT_EQ(Window->Session()->Text(), ShopForm);
    EXPECT_EQ(Window->windowTitle().toStdString(), "FrmShop.dfm") << "no step";
    EXPECT_FALSE(Window->Session()->History().CanUndo());
    EXPECT_EQ(ValueCell("Name").data().toString().toStdString(), "cbName");
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignerWindowRefusedName, ::testing::ValuesIn(RefusedNames),
                         [](const ::testing::TestParamInfo<TRefusedName>& info) { return info.param.Name; });

TEST_F(DesignerWindowRename, AReferenceFromAnotherOpenModuleIsReportedNotWritten) {
    Folder.Write("FrmOther.dfm", OtherForm);
    Window = std::make_unique<TDesignerWindow>(*Packages);
    Window->SetOtherModules({Folder.File("FrmOther.dfm")});
    Window->Load(Folder.File("FrmShop.dfm"));
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    ClickComponent("cbName");
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    TypeName("cbCustomer");
    ASSERT_EQ(person.Seen().size(), 1u) << "the reference is reported";
    EXPECT_NE(person.Seen().front().Text.toStdString().find(
                  Folder.File("FrmOther.dfm") + ":2:3: warning: FrmOther.Label9.FocusControl refers to "
                                                "FrmShop.cbName, now cbCustomer; that module is not changed"),
              std::string::npos)
        << person.Seen().front().Text.toStdString();
    SaveWithKeys();
    EXPECT_EQ(Folder.Read("FrmOther.dfm"), OtherForm);
    EXPECT_EQ(Folder.Read("FrmShop.dfm"), Replaced(ShopForm, "cbName", "cbCustomer"));
}

// The unit is renamed over first and the module next: when the module's rename fails, the unit
// is put back as it was, and the session stays modified with its changes.
const char* GSecondTarget = nullptr;
void FailTheModulesRename(const std::string& target) {
    if (target.ends_with(GSecondTarget)) {
        // A folder in the module's place, which no file can be renamed over.
        std::filesystem::remove(target);
        std::filesystem::create_directories(target + "/in-the-way");
    }
}

TEST_F(DesignerWindowRename, AFailureBetweenTheRenamesPutsTheUnitBack) {
    OpenWindow("FrmShop.dfm");
    ClickComponent("cbName");
    TypeName("cbCustomer");
    GSecondTarget = "FrmShop.dfm";
    SetRenameSeam(FailTheModulesRename);
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    SaveWithKeys();
    SetRenameSeam(nullptr);
    EXPECT_EQ(person.Seen().size(), 1u) << "the failure is shown";
    EXPECT_EQ(Folder.Read("FrmShop.pas"), ShopUnit) << "the unit put back";
    EXPECT_EQ(Window->windowTitle().toStdString(), "FrmShop.dfm*");
    for (const auto& entry : std::filesystem::directory_iterator(Folder.File("")))
        EXPECT_EQ(entry.path().filename().string().find(".brelt-"), std::string::npos)
            << entry.path() << " is left behind";
}

TEST_F(DesignerWindowRename, AFailureBeforeTheRenamesWritesNeither) {
    OpenWindow("FrmShop.dfm");
    ClickComponent("cbName");
    TypeName("cbCustomer");
    // The module made read-only by its owner: the unit is not written either.
    chmod(Folder.File("FrmShop.dfm").c_str(), 0444);
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    SaveWithKeys();
    EXPECT_EQ(person.Seen().size(), 1u) << "the failure is shown";
    EXPECT_EQ(Folder.Read("FrmShop.pas"), ShopUnit);
    EXPECT_EQ(Folder.Read("FrmShop.dfm"), ShopForm);
    chmod(Folder.File("FrmShop.dfm").c_str(), 0644);
}

} // namespace
