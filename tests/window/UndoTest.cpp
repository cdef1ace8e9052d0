// Undo and redo in the designer window, as a person uses them: each kind of change is one
// step that Ctrl+Z takes back and Ctrl+Shift+Z or Ctrl+Y does again, the module's bytes exactly
// as they were at each point, the title's asterisk off when the module is back where it was
// saved.
#include "tests/window/DesignerWindowFixture.h"

#include "host/document/PropertySnapshot.h"
#include "platform/forms/FormWriter.h"
#include "platform/vcl/Control.h"

#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

class DesignerWindowUndo : public DesignerWindow {
protected:
    // The Edit menu's action whose text begins so ("&Undo", "&Redo").
    QAction* EditAction(const QString& start) const {
        for (QAction* menu : Window->menuBar()->actions())
            if (menu->text() == QStringLiteral("&Edit"))
                for (QAction* action : menu->menu()->actions())
                    if (action->text().startsWith(start))
                        return action;
        ADD_FAILURE() << start.toStdString() << " is not in the Edit menu";
        return nullptr;
    }
    std::string Title() const { return Window->windowTitle().toStdString(); }
    // Every published value of every component, as a module would store it: what an undo must
    // give back to the components, beside the bytes.
    std::vector<std::string> Values() const {
        std::vector<std::string> values;
        for (const TLoadedObject& object : Window->Session()->Document().Objects())
            for (const TLeafValue& leaf : SnapshotComponent(*object.Component))
                values.push_back(object.Component->Name() + "." + leaf.Path + (leaf.Written ? " = " : " ~ ") +
                                 (leaf.Stored ? WriteFormValueText(leaf.Stored->Value(), 0) : "?"));
        return values;
    }
    std::string Text() const { return Window->Session()->Text(); }
    void Undo() { KeyInWindow(Qt::Key_Z, Qt::ControlModifier); }
};

// One kind of change, made as a person makes it, in a module of the fixture's folder.
struct TChangeCase {
    const char* Name;
    const char* Module;
    const char* Step; // what the Edit menu calls it
    std::function<void(DesignerWindowUndo& test)> Make;
};

void PrintTo(const TChangeCase& c, std::ostream* out) { *out << c.Name; }

class DesignerWindowUndoKinds : public DesignerWindowUndo, public ::testing::WithParamInterface<TChangeCase> {
public:
    // What the test cases reach of the fixture.
    using DesignerWindow::ClickComponent;
    using DesignerWindow::StartEditing;
    using DesignerWindow::TypeLeft;
    using DesignerWindow::ValueCell;
    TDesignerWindow& TheWindow() { return *Window; }
};

TEST_P(DesignerWindowUndoKinds, IsOneStepUndoneAndRedoneByteForByte) {
    const TChangeCase& c = GetParam();
    OpenWindow(c.Module);
    const std::string title = std::filesystem::path(c.Module).filename().string();
    const std::string opened = Text();
    const std::vector<std::string> openedValues = Values();
    EXPECT_FALSE(EditAction("&Undo")->isEnabled()) << "nothing to undo yet";
    c.Make(static_cast<DesignerWindowUndoKinds&>(*this));
    QApplication::processEvents();
    const std::string changed = Text();
    const std::vector<std::string> changedValues = Values();
    ASSERT_NE(changed, opened) << "the change was made";
    EXPECT_EQ(Title(), title + "*");
    EXPECT_EQ(EditAction("&Undo")->text().toStdString(), std::string("&Undo ") + c.Step);

    Undo();
    EXPECT_EQ(Text(), opened) << "one Ctrl+Z takes the whole change back";
    EXPECT_EQ(Values(), openedValues) << "in the components too";
    EXPECT_EQ(Title(), title) << "back where the module was opened";
    EXPECT_FALSE(EditAction("&Undo")->isEnabled());
    EXPECT_EQ(EditAction("&Redo")->text().toStdString(), std::string("&Redo ") + c.Step);

    KeyInWindow(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), changed);
    EXPECT_EQ(Title(), title + "*");
    Undo();
    KeyInWindow(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text(), changed) << "Ctrl+Y redoes too";
    EXPECT_EQ(Values(), changedValues);

    // The components hold what the text says: saved and opened again, the module reads as the
    // window shows it.
    SaveWithKeys();
    EXPECT_EQ(Folder.Read(c.Module), changed);
    Undo();
    EXPECT_EQ(Title(), title + "*") << "the saved state is the changed one now";
}

TDesignerWindow& WindowOf(DesignerWindowUndo& test) { return static_cast<DesignerWindowUndoKinds&>(test).TheWindow(); }

TComponent& ComponentOf(DesignerWindowUndo& test, const char* name) {
    TComponent* component = WindowOf(test).Session()->Document().FindComponent(name);
    if (component == nullptr)
        throw Exception(std::string("no component ") + name);
    return *component;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignerWindowUndoKinds,
    ::testing::Values(TChangeCase{"InspectorEdit", "Unit1.dfm", "Left",
                                  [](DesignerWindowUndo& test) {
                                      static_cast<DesignerWindowUndoKinds&>(test).TypeLeft("Label1", "12");
                                  }},
                      // The label stops taking its parent's font, which the step takes back with the style.
                      TChangeCase{"SetElementWithWhatFollowsIt", "Unit1.dfm", "Font.Style.fsBold",
                                  [](DesignerWindowUndo& test) {
                                      auto& t = static_cast<DesignerWindowUndoKinds&>(test);
                                      t.ClickComponent("Label1");
                                      t.StartEditing("Font.Style.fsBold");
                                  }},
                      TChangeCase{"Reference", "Unit1.dfm", "FocusControl",
                                  [](DesignerWindowUndo& test) {
                                      auto& t = static_cast<DesignerWindowUndoKinds&>(test);
                                      t.ClickComponent("Label1");
                                      Pick(t.StartEditing("FocusControl"), "Edit1");
                                  }},
                      // A move of two components on the design surface: one change of both, as the surface
                      // makes it through the session.
                      TChangeCase{"MoveOfTwo", "Unit1.dfm", "Move",
                                  [](DesignerWindowUndo& test) {
                                      auto& label = dynamic_cast<TControl&>(ComponentOf(test, "Label1"));
                                      auto& edit = dynamic_cast<TControl&>(ComponentOf(test, "Edit1"));
                                      WindowOf(test).Session()->Change(
                                          {&label, &edit},
                                          [&] {
                                              label.SetLeft(label.Left() + 8);
                                              edit.SetTop(edit.Top() + 16);
                                          },
                                          "Move");
                                  }},
                      // A drag that changes the bounds as the pointer goes, one change at a time: the
                      // changes made within the group are one step.
                      TChangeCase{"DragOfManyChanges", "Unit1.dfm", "Resize",
                                  [](DesignerWindowUndo& test) {
                                      auto& edit = dynamic_cast<TControl&>(ComponentOf(test, "Edit1"));
                                      TDesignSession& session = *WindowOf(test).Session();
                                      session.Group("Resize", [&] {
                                          for (int width : {130, 140, 150})
                                              session.Change({&edit}, [&] { edit.SetWidth(width); });
                                          session.Change({&edit}, [&] { edit.SetHeight(edit.Height() + 8); });
                                      });
                                  }},
                      // The dialog's OK writes several values of the mapping: one step.
                      TChangeCase{"MappingDialogOK", "Storage.dfm", "FieldMapping",
                                  [](DesignerWindowUndo& test) {
                                      auto& t = static_cast<DesignerWindowUndoKinds&>(test);
                                      t.ClickComponent("Storage");
                                      const QModelIndex mapping = t.ValueCell("FieldMapping");
                                      TMessageBoxAnswerer person({QStringLiteral("OK")});
                                      bool reached = false;
                                      QTimer::singleShot(0, [&] { FixTheExampleMappingByHand(reached); });
                                      TPropertyGridView* view = WindowOf(test).Inspector();
                                      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                                        view->EllipsisRect(mapping).center());
                                      EXPECT_TRUE(reached);
                                  }}),
    [](const ::testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Name); });

TEST_F(DesignerWindowUndo, TheValuesShownAreThoseOfTheStepUndoneTo) {
    OpenWindow("Unit1.dfm");
    // Another component between, as the same cell clicked again waits to open its editor.
    TypeLeft("Label1", "12");
    ClickComponent("Edit1");
    TypeLeft("Label1", "20");
    ClickComponent("Label1");
    Undo();
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "12") << "the Inspector reads the value again";
    Undo();
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "8");
    auto& label = dynamic_cast<TControl&>(*Window->Session()->Document().FindComponent("Label1"));
    EXPECT_EQ(label.Left(), 8) << "the component's own value, which the next change starts from";
}

TEST_F(DesignerWindowUndo, UndoingBackToTheSavedStateTakesTheAsteriskOff) {
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");
    SaveWithKeys();
    const std::string saved = Folder.Read("Unit1.dfm");
    TypeLeft("Edit1", "30");
    EXPECT_EQ(Title(), "Unit1.dfm*");
    Undo();
    EXPECT_EQ(Title(), "Unit1.dfm") << "as it was saved";
    EXPECT_EQ(Text(), saved);
    Undo();
    EXPECT_EQ(Title(), "Unit1.dfm*") << "before the save: not what the file holds";
    EXPECT_EQ(Text(), FormText);
    KeyInWindow(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Title(), "Unit1.dfm");
}

TEST_F(DesignerWindowUndo, AChangeAfterAnUndoDropsTheStepsUndone) {
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");
    SaveWithKeys();
    TypeLeft("Edit1", "30");
    Undo();
    Undo();
    ClickComponent("Label1");
    TypeLeft("Edit1", "40");
    EXPECT_FALSE(EditAction("&Redo")->isEnabled()) << "what was undone is gone";
    EXPECT_EQ(Title(), "Unit1.dfm*");
    Undo();
    EXPECT_EQ(Text(), FormText);
    EXPECT_EQ(Title(), "Unit1.dfm*") << "the saved state was among the steps dropped: no step reaches it";
}

// While a value is typed, Ctrl+Z is the line's own: it takes back the typing, not the last step.
TEST_F(DesignerWindowUndo, CtrlZInAnOpenEditorUndoesTheTyping) {
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");
    ClickComponent("Edit1");
    ClickComponent("Label1");
    QWidget* editor = StartEditing("Left");
    auto* spin = dynamic_cast<QSpinBox*>(editor);
    ASSERT_NE(spin, nullptr);
    QTest::keyClicks(spin, "5");
    QTest::keyClick(spin, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(spin->text().toStdString(), "12");
    EXPECT_EQ(Title(), "Unit1.dfm*") << "the step of 12 stays";
    EXPECT_NE(Text().find("    Left = 12\n"), std::string::npos);
}

} // namespace
