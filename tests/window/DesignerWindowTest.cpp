// The designer window driven as a person drives it, on Qt's offscreen platform: the example
// module opened, components selected with the mouse, values edited in place with the keys,
// the mapping fixed in its dialog through the ellipsis, and the module saved.
#include "tests/window/DesignerWindowFixture.h"

#include "host/window/AboutDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// Two routes to the same fix must end in the same file: the host's edit command run with a script,
// and the window driven by mouse and keys. The scripted run is the reference, so nothing about the
// saved text is spelled out here.
TEST_F(DesignerWindow, TheMappingFixedThroughTheEllipsisSavesWhatTheScriptedEditSaves) {
    // The scripted result goes to Scripted.dfm and not over its input. Storage.dfm must still hold
    // the unfixed mapping when the window opens it below, or the two routes would not start from
    // the same text.
    THostRun scripted = RunHost({"edit", Folder.File("Storage.dfm"), "Storage.FieldMapping", "--script",
                                 Folder.File("edit-example.script"), "--output", Folder.File("Scripted.dfm")});
    ASSERT_EQ(scripted.ExitCode, 0) << scripted.Err;
    OpenWindow("Storage.dfm");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Storage.dfm");

    ClickComponent("Storage");
    const QModelIndex mapping = ValueCell("FieldMapping");
    EXPECT_EQ(mapping.data().toString().toStdString(), "(TWebDavStorageDBFieldMapping)");
    // Child rows hang from column 0 in Qt's tree models, so the row count is asked of the name
    // cell. The value cell is no parent to ask.
    EXPECT_EQ(Window->InspectorModel()->rowCount(mapping.siblingAtColumn(0)), 0)
        << "the mapping's editor says paDialog alone: no sub-properties";

    // What the script does, done by a person: Validate (the box answered OK), the path typed
    // into its box, OK.
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    bool reached = false;
    // Queued before the click, because the click does not return until the mapping's dialog has
    // closed. The timer fires inside the dialog's own event loop, and the flag it sets by
    // reference is read once the click is over.
    QTimer::singleShot(0, [&] { FixTheExampleMappingByHand(reached); });
    TPropertyGridView* view = Window->Inspector();
    // An item view takes its mouse events on its viewport, and EllipsisRect answers in the same
    // coordinates, so the click goes there and not to the view itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->EllipsisRect(mapping).center());
    EXPECT_TRUE(reached);
    ASSERT_EQ(person.Seen().size(), 1u) << "Validate showed the problems";
    EXPECT_EQ(Window->windowTitle().toStdString(), "Storage.dfm*");
    // Read before saving: the problem list follows the edit in memory and does not wait for the
    // file.
    EXPECT_EQ(Window->Problems()->model()->rowCount(), 0) << "the fixed mapping has no problems left";

    SaveWithKeys();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Storage.dfm");
    // The files are compared whole, so a difference in line order, spacing or an extra property
    // fails as much as a wrong path field would.
    EXPECT_EQ(Folder.Read("Storage.dfm"), Folder.Read("Scripted.dfm"));
}

// A problem's row has its place in column 0, as file:line:column, and its message in column 2. The
// double click has to carry over to two other panes: the component becomes the selection, and the
// inspector's current row moves to the property.
TEST_F(DesignerWindow, ProblemsNameTheirPlaceAndADoubleClickSelectsTheProperty) {
    OpenWindow("Storage.dfm");
    QTreeView* problems = Window->Problems();
    ASSERT_EQ(problems->model()->rowCount(), 6) << "what check lists for the example's mapping";
    const QModelIndex last = problems->model()->index(5, 0);
    EXPECT_EQ(last.data().toString().toStdString(), "Storage.dfm:44:5") << "where the path field is stored";
    EXPECT_EQ(last.siblingAtColumn(2).data().toString().toStdString(), "Field Item Path not found in DataSet Items ");

    // The sixth row may lie below the visible part of the pane. A click aimed at a point outside
    // the viewport would not be one a person could make, so the row is scrolled into view before
    // its rectangle is taken.
    problems->scrollTo(last);
    const QPoint at = problems->visualRect(last).center();
    // Qt's item views report a double click for the index that was pressed last. The single click
    // makes this row that index; a double click event alone would be taken as a first press.
    QTest::mouseClick(problems->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(problems->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Compared by pointer: the inspector must hold the very component object that the session's
    // document owns, not another with the same name.
    EXPECT_EQ(Window->InspectorModel()->Selection(),
              (std::vector<TComponent*>{Window->Session()->Document().FindComponent("Storage")}));
    EXPECT_EQ(Window->InspectorModel()->PathOf(Window->Inspector()->currentIndex()), "FieldMapping");
}

// With several components selected, the inspector shows the intersection of what they publish,
// less the properties whose editors refuse a multiple selection. The plain click sets the
// selection to Storage, and the click with Ctrl adds CategorySource to it.
TEST_F(DesignerWindow, TwoComponentsShowOnlyWhatBothPublishForSeveral) {
    OpenWindow("Storage.dfm");
    ClickComponent("Storage");
    ClickComponent("CategorySource", Qt::ControlModifier);
    EXPECT_EQ(Window->InspectorModel()->Selection().size(), 2u);
    EXPECT_EQ(InspectorNames(), (std::vector<std::string>{"Tag", "Left", "Top"}))
        << "FieldMapping's editor does not allow paMultiSelect, and the data source has none";
}

// Each cell of the Components pane, and the place and property of each problem, are wide
// enough for their whole text: a class name shows with what it designs as or "(unknown class)".
TEST_F(DesignerWindow, NamesClassesAndPlacesShowWhole) {
    OpenWindow("Storage.dfm");
    auto checkWhole = [](QTreeView* view, int columns) {
        const QAbstractItemModel& model = *view->model();
        // A std::function and not auto, because the lambda calls itself and must have a name it
        // can capture. It is captured by reference, so it has to outlive the walk, which it does
        // as a local of checkWhole.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int row = 0; row < model.rowCount(parent); ++row) {
                for (int column = 0; column < columns; ++column) {
                    const QModelIndex cell = model.index(row, column, parent);
                    const QString text = cell.data().toString();
                    // A cell in the tree's first column begins after its indentation, so deeper
                    // names have less room than the column's width. A row under a collapsed parent
                    // has an empty rectangle, width 0, and fails here too unless its text is
                    // empty: the tree must be shown expanded.
                    EXPECT_GE(view->visualRect(cell).width(), view->fontMetrics().horizontalAdvance(text))
                        << text.toStdString() << " is clipped";
                }
                walk(model.index(row, 0, parent));
            }
        };
        // The default index is the invisible root, so the walk starts with the top-level rows.
        walk({});
    };
    checkWhole(Window->Components(), 2);
    QTreeView* problems = Window->findChild<QTreeView*>(QStringLiteral("Problems"));
    ASSERT_NE(problems, nullptr);
    // With no rows the walk would compare nothing and pass, so an empty pane has to fail here
    // first.
    ASSERT_GT(problems->model()->rowCount(), 0) << "the example's mapping has problems to show";
    checkWhole(problems, 2);
}

// A class the packages do not know is still listed and can be selected. Its values show as the
// file has them, and the tips carry the reason they cannot be edited.
TEST_F(DesignerWindow, ComponentsShowAnUnknownClassAndItsKeptValuesReadOnly) {
    OpenWindow("Unit1.dfm");
    const QAbstractItemModel& tree = *Window->Components()->model();
    const QModelIndex timer = FindRow(tree, "Timer1");
    ASSERT_TRUE(timer.isValid());
    EXPECT_EQ(timer.siblingAtColumn(1).data().toString().toStdString(), "TSomeVendorTimer (unknown class)");
    EXPECT_EQ(timer.parent().data().toString().toStdString(), "Form1") << "under the root, after the controls";
    EXPECT_EQ(FindRow(tree, "Label1").row(), 0) << "in file order";

    ClickComponent("Timer1");
    const QModelIndex interval = ValueCell("Interval");
    EXPECT_EQ(interval.data().toString().toStdString(), "500");
    // The value cell's tip is made of the whole value, a blank line and the reason, here "500",
    // then an empty line, then the reason. The start and the end are checked apart; the name
    // cell's tip, further down, is the reason alone.
    EXPECT_TRUE(interval.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("500\n")))
        << "a value longer than its cell shows whole in its tip";
    EXPECT_TRUE(interval.data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("\n\nKept as the module holds it: unknown class")))
        << "and why it was kept: " << interval.data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_EQ(interval.siblingAtColumn(0).data(Qt::ToolTipRole).toString().toStdString(),
              "Kept as the module holds it: unknown class");
    EXPECT_FALSE(interval.flags() & Qt::ItemIsEditable) << "kept as the file holds it, not modelled";
    // The stand-in's own properties (a control's Left, Font, TabOrder) are not the module's: only
    // what the file holds shows, once, and nothing invites an edit the real class may not take.
    EXPECT_EQ(InspectorNames(), (std::vector<std::string>{"Name", "Interval", "Left"}));
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "200");
}

// One value edited in place as a person does it, and the line saving writes for it.
struct TInPlaceCase {
    // Also the suffix of the generated test's name, so it must be unique in the suite and made of
    // letters and digits, as GoogleTest asks.
    const char* Name;
    // The property's path as StartEditing takes it, with dots down to a sub-property or a set's
    // element, such as Font.Style.fsBold.
    const char* Property;
    std::function<void(QWidget* editor)> Edit; // what the person does in the editor that opened
    // Must occur in FormText, since std::string::replace throws when find comes back with npos.
    // The first occurrence is the one replaced, so it has to be text that first appears in Label1.
    // To add a line, both texts repeat the Caption line it follows.
    const char* Before;                        // the lines the edit changes...
    const char* After;                         // ...and what they become
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of the struct.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TInPlaceCase& c, std::ostream* out) { *out << c.Name; }

class DesignerWindowInPlace : public DesignerWindow, public ::testing::WithParamInterface<TInPlaceCase> {};

// The common path of the cases: open the editor, let the case act in it, check that the title
// gains its star, save, and compare the file with FormText after that one replacement. The text
// around the replaced part must come back byte for byte.
TEST_P(DesignerWindowInPlace, SavesTheEditedValuesLineOnly) {
    const TInPlaceCase& c = GetParam();
    OpenWindow("Unit1.dfm");
    ClickComponent("Label1");
    c.Edit(StartEditing(c.Property));
    // Lets work that the edit put in the event queue run before the title is read.
    QApplication::processEvents();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm*");
    SaveWithKeys();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");

    std::string expected = FormText;
    expected.replace(expected.find(c.Before), std::string(c.Before).size(), c.After);
    EXPECT_EQ(Folder.Read("Unit1.dfm"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DesignerWindowInPlace,
    ::testing::Values(TInPlaceCase{"Integer", "Left",
                                   [](QWidget* editor) {
                                       // An ASSERT in the lambda leaves the lambda alone, not the
                                       // test: with the wrong editor the typing is skipped, and
                                       // the title check that follows fails as well.
                                       auto* spin = dynamic_cast<QSpinBox*>(editor);
                                       ASSERT_NE(spin, nullptr) << "a number box opened";
                                       EXPECT_EQ(spin->maximum(), 2147483647) << "the Integer's range";
                                       // Selects the number already there so that the digits
                                       // replace it. Otherwise 12 would be typed next to the 8 and
                                       // give another number.
                                       QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
                                       QTest::keyClicks(spin, "12");
                                       PressEnter(spin);
                                   },
                                   "    Left = 8\n", "    Left = 12\n"},
                      TInPlaceCase{"Enumeration", "Alignment", [](QWidget* editor) { Pick(editor, "taCenter"); },
                                   "    Caption = 'Name'\n", "    Caption = 'Name'\n    Alignment = taCenter\n"},
                      TInPlaceCase{"Set", "Font.Style.fsBold",
                                   [](QWidget*) {
                                       // Enter on a set element turns its check box over; no editor opens.
                                   },
                                   "    Caption = 'Name'\n",
                                   // The label no longer takes its parent's font: the environment writes
                                   // the font whole, and that it is the label's own.
                                   "    Caption = 'Name'\n    Font.Charset = DEFAULT_CHARSET\n"
                                   "    Font.Color = clWindowText\n    Font.Height = -11\n    Font.Name = 'Tahoma'\n"
                                   "    Font.Style = [fsBold]\n    ParentFont = False\n"},
                      TInPlaceCase{"Reference", "FocusControl", [](QWidget* editor) { Pick(editor, "Edit1"); },
                                   "    Caption = 'Name'\n", "    Caption = 'Name'\n    FocusControl = Edit1\n"}),
    [](const ::testing::TestParamInfo<TInPlaceCase>& info) { return std::string(info.param.Name); });

// The ways a person presses a row's ellipsis without aiming at the button.
struct TEllipsisCase {
    const char* Name;
    // Takes the view and the row to press. The keyboard way ignores the row, as it acts on the
    // view's current one; the mouse way needs it to find where to click. The test passes the
    // current index, so both aim at the same row.
    std::function<void(TPropertyGridView& view, const QModelIndex& row)> Press;
};

void PrintTo(const TEllipsisCase& c, std::ostream* out) { *out << c.Name; }

class DesignerWindowEllipsis : public DesignerWindow, public ::testing::WithParamInterface<TEllipsisCase> {};

// First makes FieldMapping the current row by keyboard, then lets the case open its dialog.
// Cancelling must leave the module unmodified.
TEST_P(DesignerWindowEllipsis, OpensTheDialogOfTheCurrentRow) {
    OpenWindow("Storage.dfm");
    ClickComponent("Storage");
    TPropertyGridView& view = *Window->Inspector();
    // The name cell is clicked and not the value cell, which makes Tag current without aiming at
    // its editor. The arrow keys below count from this row.
    const QModelIndex tag = ValueCell("Tag").siblingAtColumn(0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(tag).center());
    // Down from Tag, past Left and Top, to FieldMapping.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&view, Qt::Key_Down);
    // A guard on the three steps down: should the inspector's rows change, the test stops here and
    // does not press a row that has another editor or none.
    ASSERT_EQ(Window->InspectorModel()->PathOf(view.currentIndex()), "FieldMapping");

    bool opened = false;
    // Queued ahead of the press, which returns after the dialog has closed. The wait inside it
    // allows for a dialog that is not up yet when the timer fires, and the click on Cancel ends
    // the dialog so that Press can return.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return MappingDialog() != nullptr; })) << "the dialog opens";
        opened = true;
        QTest::mouseClick(Button(MappingDialog(), "Cancel"), Qt::LeftButton);
    });
    GetParam().Press(view, view.currentIndex());
    EXPECT_TRUE(opened);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Storage.dfm") << "Cancel changed nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DesignerWindowEllipsis,
    ::testing::Values(TEllipsisCase{"CtrlEnter",
                                    [](TPropertyGridView& view, const QModelIndex&) {
                                        QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
                                    }},
                      TEllipsisCase{"DoubleClick",
                                    [](TPropertyGridView& view, const QModelIndex& row) {
                                        const QPoint at = view.visualRect(row).center();
                                        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                                        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                                    }}),
    [](const ::testing::TestParamInfo<TEllipsisCase>& info) { return std::string(info.param.Name); });

// A value set back to its default leaves the module, as the environment writes none there;
// one set away from it is written.
TEST_F(DesignerWindow, AValueSetToItsDefaultLeavesTheModule) {
    // AutoEdit starts away from its default and has a line; Enabled is at its default and has
    // none. The two edits cross over, so one save covers both a line that goes and a line that
    // comes.
    Folder.Write("Data.dfm", "object Data: TDataModule\n  object Source: TDataSource\n    AutoEdit = False\n"
                             "    Left = 8\n  end\nend\n");
    OpenWindow("Data.dfm");
    ClickComponent("Source");
    TPropertyGridModel& model = *Window->InspectorModel();
    ASSERT_EQ(ValueCell("AutoEdit").data().toString().toStdString(), "False");
    // Set through the model with the edit role, without opening an editor: what matters here is
    // which lines are written, not how a value is typed.
    ASSERT_TRUE(model.setData(ValueCell("AutoEdit"), QStringLiteral("True"), Qt::EditRole));
    ASSERT_TRUE(model.setData(ValueCell("Enabled"), QStringLiteral("False"), Qt::EditRole));
    SaveWithKeys();
    // AutoEdit's line is gone, Left is untouched, and Enabled stands after Left, although it was
    // AutoEdit that had the place before it.
    EXPECT_EQ(
        Folder.Read("Data.dfm"),
        "object Data: TDataModule\n  object Source: TDataSource\n    Left = 8\n    Enabled = False\n  end\nend\n");
}

// A field's values show in the inspector as its class publishes them, and one edited back to
// its documented default leaves the module as the environment would write it.
TEST_F(DesignerWindow, AFieldsValuesAreItsClasssAndTheirDefaultsLeaveTheModule) {
    // Required is True and Size is 2, both away from their defaults, and Origin has no line. The
    // field is nested in its dataset, so its lines are also checked at the deeper indentation.
    Folder.Write("Data.dfm", "object Data: TDataModule\n  object Orders: TClientDataSet\n    Params = <>\n"
                             "    object OrdersState: TStringField\n      FieldName = 'State'\n"
                             "      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]\n      Required = True\n"
                             "      EditMask = '>LL;1;_'\n      Size = 2\n    end\n  end\nend\n");
    OpenWindow("Data.dfm");
    ClickComponent("OrdersState");
    TPropertyGridModel& model = *Window->InspectorModel();
    EXPECT_EQ(ValueCell("EditMask").data().toString().toStdString(), ">LL;1;_");
    // The inspector joins a set's elements with a bare comma, while the file has a comma and a
    // space. The saved text below keeps the file's form, so the display form must not leak into
    // it.
    EXPECT_EQ(ValueCell("ProviderFlags").data().toString().toStdString(), "[pfInUpdate,pfInWhere,pfInKey]");
    // The module has no DisplayWidth line: the 2 shown is taken from Size.
    EXPECT_EQ(ValueCell("DisplayWidth").data().toString().toStdString(), "2") << "a string's width is its size";
    EXPECT_TRUE(ValueCell("Required").flags() & Qt::ItemIsEditable);
    ASSERT_TRUE(model.setData(ValueCell("Required"), QStringLiteral("False"), Qt::EditRole));
    // 20 is the default Size of a string field, so this edit removes the line and does not write
    // "Size = 20". Setting Required to False removes its line in the same way, and Origin, set
    // away from empty, gains one.
    ASSERT_TRUE(model.setData(ValueCell("Size"), QStringLiteral("20"), Qt::EditRole));
    ASSERT_TRUE(model.setData(ValueCell("Origin"), QStringLiteral("ORDERS.STATE"), Qt::EditRole));
    SaveWithKeys();
    EXPECT_EQ(Folder.Read("Data.dfm"),
              "object Data: TDataModule\n  object Orders: TClientDataSet\n    Params = <>\n"
              "    object OrdersState: TStringField\n      FieldName = 'State'\n"
              "      ProviderFlags = [pfInUpdate, pfInWhere, pfInKey]\n"
              "      EditMask = '>LL;1;_'\n      Origin = 'ORDERS.STATE'\n    end\n  end\nend\n");
}

// Typed digits stay in the editor until they are committed. After Escape the cell still reads 8
// and the title has no star, so neither the value nor the modified state was touched.
TEST_F(DesignerWindow, EscapeCancelsAnEditInPlace) {
    OpenWindow("Unit1.dfm");
    ClickComponent("Label1");
    QWidget* editor = StartEditing("Left");
    ASSERT_NE(dynamic_cast<QSpinBox*>(editor), nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "99");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "8");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");
}

// What closing a window with unsaved changes does for each answer to Save / Discard / Cancel.
struct TCloseCase {
    // Serves three ends: the text of the button to press, the printed form of the case, and the
    // name of the test. It must therefore match the button's caption exactly and hold only
    // characters a test name may have.
    const char* Answer;
    bool Saved;
    bool Closed;
};

void PrintTo(const TCloseCase& c, std::ostream* out) { *out << c.Answer; }

class DesignerWindowClose : public DesignerWindow, public ::testing::WithParamInterface<TCloseCase> {};

// The three outcomes are told apart by three signs: whether the file still equals FormText,
// whether the window is visible, and whether the title has kept its star.
TEST_P(DesignerWindowClose, AsksAboutUnsavedChanges) {
    const TCloseCase& c = GetParam();
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");

    // In place before close is called, since the question is asked and answered within that call.
    TMessageBoxAnswerer person({QString::fromUtf8(c.Answer)});
    Window->close();
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(person.Seen()[0].Text.toStdString(), "Save changes to Unit1.dfm?");
    EXPECT_EQ(person.Seen()[0].Buttons, (QStringList{"Save", "Discard", "Cancel"}));
    EXPECT_EQ(Folder.Read("Unit1.dfm") != FormText, c.Saved);
    // A close that is accepted hides the window and one that is refused leaves it visible. The
    // object belongs to the fixture's pointer, so it can still be asked for its title afterwards.
    EXPECT_EQ(!Window->isVisible(), c.Closed);
    // Discard closes the window but does not reset its state: the star stays, as the edit was
    // neither saved nor undone.
    EXPECT_EQ(Window->windowTitle().toStdString(), c.Saved ? "Unit1.dfm" : "Unit1.dfm*");
}

INSTANTIATE_TEST_SUITE_P(Answers, DesignerWindowClose,
                         ::testing::Values(TCloseCase{"Save", true, true}, TCloseCase{"Discard", false, true},
                                           TCloseCase{"Cancel", false, false}),
                         [](const ::testing::TestParamInfo<TCloseCase>& info) {
                             return std::string(info.param.Answer);
                         });

TEST_F(DesignerWindow, AModuleChangedOnDiskIsNotOverwrittenSilently) {
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");
    // One line break more than the module that was opened. That is enough to count as another
    // version, and it lets the check after Cancel tell the outside text from the window's own.
    const std::string outside = std::string(FormText) + "\n";
    Folder.Write("Unit1.dfm", outside);

    // The answers are used in order, one for each question: the first save is cancelled and the
    // second overwrites.
    TMessageBoxAnswerer person({QStringLiteral("Cancel"), QStringLiteral("Overwrite")});
    SaveWithKeys();
    ASSERT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(person.Seen()[0].Text.toStdString(),
              "Unit1.dfm changed on disk since it was opened. Overwrite it with the module as it is here?");
    EXPECT_EQ(Folder.Read("Unit1.dfm"), outside) << "cancelled: the other change stays";
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm*");

    // Cancelling did not make the window accept the file on disk as its own, so the same question
    // comes again and takes the second answer.
    SaveWithKeys();
    EXPECT_NE(Folder.Read("Unit1.dfm").find("    Left = 12\n"), std::string::npos) << "overwritten when asked to";
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");
}

// A save learns the version of the file it wrote: the next save in place finds the file as the
// first left it, and still tells a change made on disk after it.
TEST_F(DesignerWindow, ASaveComparesWithTheFileTheSaveBeforeLeft) {
    OpenWindow("Unit1.dfm");
    // One answer for three saves. The first two must not ask, which the empty list shows, so
    // Cancel is still there for the third, after the file has been changed from outside.
    TMessageBoxAnswerer person({QStringLiteral("Cancel")});
    TypeLeft("Label1", "12");
    SaveWithKeys();
    TypeLeft("Edit1", "34");
    SaveWithKeys();
    EXPECT_TRUE(person.Seen().empty()) << "the file is as the first save left it";
    // Left is matched together with the Caption line after it, which ties the 12 to Label1. "Left
    // = 12" alone could not say whose it is.
    EXPECT_NE(Folder.Read("Unit1.dfm").find("    Left = 12\n    Caption = 'Name'\n"), std::string::npos);
    EXPECT_NE(Folder.Read("Unit1.dfm").find("    Left = 34\n"), std::string::npos);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");

    // Built from what the second save left and not from FormText, so the extra line break is the
    // sole difference from the version the window knows.
    const std::string outside = Folder.Read("Unit1.dfm") + "\n";
    Folder.Write("Unit1.dfm", outside);
    TypeLeft("Label1", "56");
    SaveWithKeys();
    ASSERT_EQ(person.Seen().size(), 1u) << "a change on disk after the last save is told";
    EXPECT_EQ(Folder.Read("Unit1.dfm"), outside);
}

// Save with every value as the file holds it (each changed and changed back) writes nothing:
// the module keeps its inode and its time, and the window is no longer modified.
TEST_F(DesignerWindow, ASaveWithNothingDifferentWritesNothing) {
    const std::string module = Folder.File("Unit1.dfm");
    // Access and modification time are set to a fixed moment in the past, so a rewrite during the
    // test would give the file a visibly later time. The odd nanoseconds show up a time that was
    // put back with less precision.
    const timespec times[2] = {{1'600'000'000, 123}, {1'600'000'000, 123}};
    // Done before the window opens the module. Changed afterwards, the time could make the file
    // look altered on disk and bring up a question nobody answers here.
    ASSERT_EQ(utimensat(AT_FDCWD, module.c_str(), times, 0), 0);
    struct stat before {};
    ASSERT_EQ(stat(module.c_str(), &before), 0);
    OpenWindow("Unit1.dfm");
    // Label1 goes from 8 to 12 and back, Edit1 from 64 to 16 and back. The two are interleaved, so
    // the values return to the file's by way of several edits and not by one edit and its reverse.
    TypeLeft("Label1", "12");
    TypeLeft("Edit1", "16");
    TypeLeft("Label1", "8");
    TypeLeft("Edit1", "64");
    // The star tells that edits were made, not that the values differ from the file. It is
    // therefore still there with both values back, and the save has to find out that there is
    // nothing to write.
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm*");

    SaveWithKeys();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");
    struct stat after {};
    ASSERT_EQ(stat(module.c_str(), &after), 0);
    // The inode tells of a file replaced by a new one under the same name, the times of one
    // rewritten in place. Equal contents alone would show neither.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(Folder.Read("Unit1.dfm"), FormText);
}

// open --module: the window's module resolves its references into the module given beside it,
// and its problems are those of the data source found there.
TEST_F(DesignerWindow, AModuleGivenBesideItResolvesTheReferencesIntoIt) {
    std::filesystem::create_directories(Folder.Path() / "shared");
    // Items has one field, Path, while the mapping written next asks for a field called Old. The
    // expected problem can thus be found only by looking into this module's dataset.
    Folder.Write("shared/DmMain.dfm", "object DmMain: TDmMain\n  object Items: TClientDataSet\n    FieldDefs = <\n"
                                      "      item\n        Name = 'Path'\n        DataType = ftWideString\n"
                                      "        Size = 255\n      end>\n  end\n"
                                      "  object ItemSource: TDataSource\n    DataSet = Items\n  end\nend\n");
    Folder.Write("DmOrders.dfm", "object DmOrders: TDmOrders\n  object Storage: TWebDavStorageDB\n"
                                 "    FieldMapping.ItemMapping.DataSource = DmMain.ItemSource\n"
                                 "    FieldMapping.ItemMapping.PathField = 'Old'\n  end\nend\n");
    Window = std::make_unique<TDesignerWindow>(*Packages);
    // Given before Load, so that DmMain is known by the time the reference to DmMain.ItemSource
    // has to be resolved. The module lies in another folder than DmOrders, and the window is built
    // here by hand to get this call in between.
    Window->SetOtherModules({Folder.File("shared/DmMain.dfm")});
    Window->Load(Folder.File("DmOrders.dfm"));
    std::vector<std::string> problems;
    const QAbstractItemModel& model = *Window->Problems()->model();
    for (int row = 0; row < model.rowCount(); ++row)
        problems.push_back(model.index(row, 2).data().toString().toStdString());
    // An unresolved reference would leave the item side without a dataset and give this message.
    // Its absence, together with the message naming Items, shows that the reference reached the
    // other module. Both are compared as whole strings, trailing space included.
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "Item DataSet is not allocated"), 0);
    EXPECT_EQ(std::count(problems.begin(), problems.end(), "Field Item Path not found in DataSet Items "), 1)
        << "the item side is DmMain's dataset";
}

// The dialog is built straight from the loaded packages, without a designer window. Its parts are
// found by object name, so those names must not change without this test. In the list, column 0 is
// the package's file, 1 its description and 2 its version.
TEST_F(DesignerWindow, AboutShowsWhatThePackagesAdded) {
    TAboutDialog about(*Packages);
    about.show();
    auto* caption = about.findChild<QLabel*>("SplashCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text().toStdString(), "Vexa Brelt Pack for RAD Studio XE 2.0.0.0");
    auto* picture = about.findChild<QLabel*>("SplashPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(48, 48));
    auto* packages = about.findChild<QTreeView*>("Packages");
    ASSERT_NE(packages, nullptr);
    ASSERT_EQ(packages->model()->rowCount(), 2) << "the run-time package, then the design package that requires it";
    EXPECT_EQ(packages->model()->index(0, 0).data().toString().toStdString(), "VexaBreltPkgD2011.bpl");
    EXPECT_EQ(packages->model()->index(1, 0).data().toString().toStdString(), "VexaBreltPkgDED2011.bpl");
    EXPECT_EQ(packages->model()->index(1, 1).data().toString().toStdString(), "Vexa Brelt Pack design time support");
    EXPECT_EQ(packages->model()->index(1, 2).data().toString().toStdString(), "1.0.0.0");
}

// A known control among siblings of unknown classes, whose TabOrder lines the host keeps
// unread: it shows the value its own line says, and setting that value changes nothing.
TEST_F(DesignerWindow, TabOrderAmongUnknownSiblingsIsTheFilesAndSettingItAgainChangesNothing) {
    // The two unknown panels take places 0 and 1, and Button1 says 2. Were the order counted among
    // known controls alone, the button would be the first and show 0.
    const std::string text = "object Form2: TForm\n"
                             "  object Panel1: TVendorPanel\n    TabOrder = 0\n  end\n"
                             "  object Panel2: TVendorPanel\n    TabOrder = 1\n  end\n"
                             "  object Button1: TButton\n    Caption = 'Go'\n    TabOrder = 2\n  end\n"
                             "end\n";
    Folder.Write("Unit2.dfm", text);
    OpenWindow("Unit2.dfm");
    ClickComponent("Button1");
    EXPECT_EQ(ValueCell("TabOrder").data().toString().toStdString(), "2");

    QWidget* editor = StartEditing("TabOrder");
    // The 2 is typed over the 2 already there and committed with Enter, so a commit does take
    // place. It must be recognised as no change, and the siblings' lines must not be renumbered
    // either.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2");
    PressEnter(editor);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit2.dfm") << "nothing changed";
    SaveWithKeys();
    EXPECT_EQ(Folder.Read("Unit2.dfm"), text);
}

// Up and Down while a value is typed commit it and move to the row above or below, as they
// do when nothing is edited; the spin box would step the value instead.
TEST_F(DesignerWindow, UpAndDownWhileAValueIsTypedCommitItAndMoveBetweenRows) {
    struct Case {
        const char* Name;
        Qt::Key Key;
        const char* Typed;
    };
    // The typed values differ from each other and from the starting 8, so each pass makes a real
    // change: Down takes it from 8 to 12, Up from 12 to 13. That leaves 13 for the save at the
    // end.
    const Case cases[] = {{"Down", Qt::Key_Down, "12"}, {"Up", Qt::Key_Up, "13"}};
    OpenWindow("Unit1.dfm");
    ClickComponent("Label1");
    TPropertyGridView* view = Window->Inspector();
    for (const Case& c : cases) {
        const QModelIndex left = ValueCell("Left");
        // Worked out before the editor opens, as it is the row the key should lead to from Left.
        // The first pass ends on another row, so each pass starts again from Left's cell.
        const QModelIndex neighbour = c.Key == Qt::Key_Down ? view->indexBelow(left) : view->indexAbove(left);
        ASSERT_TRUE(neighbour.isValid()) << c.Name;
        QWidget* editor = StartEditing("Left");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, c.Typed);
        QTest::keyClick(editor, c.Key);
        QApplication::processEvents();
        EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), c.Typed) << c.Name << " commits what was typed";
        // For a cell being edited, indexWidget returns the open editor, so null means that the
        // editor has gone and not merely lost the focus.
        EXPECT_EQ(view->indexWidget(ValueCell("Left")), nullptr) << c.Name << " ends the edit";
        // Compared by property path and not by index, because the key may leave the current cell
        // in the other column of the same row.
        EXPECT_EQ(Window->InspectorModel()->PathOf(view->currentIndex()), Window->InspectorModel()->PathOf(neighbour))
            << c.Name << " moves to the next row";
    }
    SaveWithKeys();
    EXPECT_NE(Folder.Read("Unit1.dfm").find("    Left = 13\n"), std::string::npos);
}

// A number beyond its property's range is refused with the range, and the cell stays open
// with what was typed, to be mended or cancelled.
TEST_F(DesignerWindow, AValueOutOfItsRangeIsRefusedWithTheRangeAndTheCellKeptOpen) {
    OpenWindow("Unit1.dfm");
    ClickComponent("Label1");
    QWidget* editor = StartEditing("Left");
    auto* spin = dynamic_cast<QSpinBox*>(editor);
    ASSERT_NE(spin, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Eleven digits, past both the property's limit of 2147483647 and what an int can hold. The
    // check must therefore read the typed text, as the spin box's number could not carry this
    // value.
    QTest::keyClicks(editor, "99999999999");
    EXPECT_EQ(spin->cleanText().toStdString(), "99999999999") << "every digit typed stays";
    {
        // Confined to this block, so that it answers the refusal and is gone before the mended
        // value is entered, which should bring up no message.
        TMessageBoxAnswerer person({QStringLiteral("OK")});
        PressEnter(editor);
        ASSERT_EQ(person.Seen().size(), 1u) << "the refusal is said";
        EXPECT_EQ(person.Seen()[0].Text.toStdString(), "Value must be between -2147483648 and 2147483647");
    }
    // The same editor object, not a new one opened in its place. That is why the typing below can
    // go on using the pointer.
    EXPECT_EQ(Window->Inspector()->indexWidget(ValueCell("Left")), editor) << "the cell stays open";
    EXPECT_EQ(spin->cleanText().toStdString(), "99999999999");
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "8");
    EXPECT_EQ(Window->windowTitle().toStdString(), "Unit1.dfm");

    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "16");
    PressEnter(editor);
    EXPECT_EQ(ValueCell("Left").data().toString().toStdString(), "16") << "mended, it is taken";
}

// Runs what the person does in the modal dialog that action opens, once it is up, and ends it.
template <typename TDialog>
void InTheDialogThatOpens(const std::function<void()>& action, const std::function<void(TDialog&)>& whileOpen) {
    bool seen = false;
    // Queued before the action, which is expected to run a modal dialog and not return until it
    // ends. The captures by reference stay valid for that reason. With no dialog of the kind asked
    // for, the flag stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog of that kind opened";
        seen = true;
        whileOpen(*dialog);
        // Run after whileOpen has returned, even when a fatal check in it ended it early, so the
        // dialog closes and the action can return. Rejecting also means that the caller's dialog
        // has no effect beyond what was looked at.
        dialog->reject();
    });
    action();
    EXPECT_TRUE(seen);
}

TEST_F(DesignerWindow, FileOpenStartsInTheModulesFolderAndOffersTheModulesOpenedLast) {
    std::filesystem::create_directory(Folder.File("forms"));
    Folder.Write("forms/Unit3.dfm", FormText);
    Window = std::make_unique<TDesignerWindow>(*Packages);
    // Set before the two loads, so that both are recorded. The file lies in the test's own folder,
    // which keeps the list of whoever runs the test out of it.
    Window->SetRecentModulesFile(Folder.File("settings/recent-modules"));
    // The order of the loads decides the checks below: Unit3 is loaded last, so it is the module
    // shown, its folder is where the dialog starts, and it is first in the menu.
    Window->Load(Folder.File("Storage.dfm"));
    Window->Load(Folder.File("forms/Unit3.dfm"));
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));

    InTheDialogThatOpens<QFileDialog>(
        [&] { QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier); },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().absolutePath().toStdString(), Folder.File("forms"))
                << "the folder of the module shown";
            EXPECT_TRUE(dialog.history().contains(QString::fromStdString(Folder.Path().string())))
                << "and the folders of the modules opened last a step away";
        });

    auto* recent = Window->findChild<QMenu*>(QStringLiteral("RecentModules"));
    ASSERT_NE(recent, nullptr);
    // Stands in for opening the menu, so that what is connected to this signal brings the entries
    // up to date without a popup on the screen.
    emit recent->aboutToShow();
    QStringList texts;
    for (QAction* action : recent->actions())
        texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&1 ") + QString::fromStdString(Folder.File("forms/Unit3.dfm")),
                                  QStringLiteral("&2 ") + QString::fromStdString(Folder.File("Storage.dfm"))}))
        << "newest first";
    // The second entry is Storage.dfm. Opening it moves it ahead of Unit3, and the list read
    // afresh from the settings file must have it in front, which shows that the new order was
    // written and not just held in memory.
    recent->actions().at(1)->trigger();
    EXPECT_EQ(Window->windowTitle().toStdString(), "Storage.dfm");
    EXPECT_EQ(TRecentModules(Folder.File("settings/recent-modules")).Paths().front(), Folder.File("Storage.dfm"))
        << "kept for the next run";
}

TEST_F(DesignerWindow, SaveAsIsCtrlShiftSAndQuitCtrlQ) {
    OpenWindow("Unit1.dfm");
    TypeLeft("Label1", "12");
    // The helper rejects the dialog, so nothing is saved under another name and the edit to Left
    // stays pending. The questions on quitting below depend on that.
    InTheDialogThatOpens<QFileDialog>(
        [&] { QTest::keyClick(Window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); },
        [](QFileDialog& dialog) { EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave); });
    // The offscreen platform does not give the activation back when a dialog closes.
    const auto activate = [this] {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Window.get());
        QT_WARNING_POP
        return QTest::qWaitForWindowActive(Window.get());
    };
    ASSERT_TRUE(activate());
    {
        TMessageBoxAnswerer person({QStringLiteral("Cancel")});
        QTest::keyClick(Window.get(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(person.Seen().size(), 1u) << "Quit asks about the changes";
        EXPECT_TRUE(Window->isVisible()) << "and Cancel keeps the window";
    }
    ASSERT_TRUE(activate());
    TMessageBoxAnswerer person({QStringLiteral("Discard")});
    QTest::keyClick(Window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(person.Seen().size(), 1u);
    EXPECT_FALSE(Window->isVisible()) << "Discard lets it go";
    EXPECT_EQ(Folder.Read("Unit1.dfm"), FormText);
}

// A value kept as written reads as a person reads it: a string without its quotes, a list of
// strings as its lines; an event names its method, which only the unit's code changes, and
// looks as a value that cannot be edited here does.
TEST_F(DesignerWindow, KeptValuesShowReadableAndEventsAsNotEditable) {
    // In the form's notation a doubled quote is one apostrophe, and #13#10 is a carriage return
    // and a line feed. Hint is thus "It's ", a line break and "late", to be shown on a single
    // line.
    Folder.Write("Unit4.dfm", "object Form4: TForm\n"
                              "  object Timer1: TSomeVendorTimer\n"
                              "    Hint = 'It''s '#13#10'late'\n"
                              "    Lines.Strings = (\n      'alpha'\n      'beta')\n"
                              "    Interval = 500\n"
                              "  end\n"
                              "end\n");
    OpenWindow("Unit4.dfm");
    ClickComponent("Timer1");
    // Three spaces: the one inside the string, then one each for the carriage return and the line
    // feed.
    EXPECT_EQ(ValueCell("Hint").data().toString().toStdString(), "It's   late");
    // A list of strings is joined with a pilcrow between spaces, so the ends of its lines can
    // still be told in a one-line cell. The tip below has real line breaks instead.
    EXPECT_EQ(ValueCell("Lines.Strings").data().toString(), QStringLiteral("alpha \u00B6 beta"));
    EXPECT_TRUE(
        ValueCell("Lines.Strings").data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("alpha\nbeta\n\n")))
        << "its tip has the lines one a line";
    EXPECT_EQ(ValueCell("Interval").data().toString().toStdString(), "500") << "a number as written";
    // Kept as a copy, since the window goes on to load another module. It is the measure for the
    // event's cells: they must have the colour of a kept value, whatever that colour is.
    const QVariant keptColour = ValueCell("Interval").data(Qt::ForegroundRole);
    ASSERT_TRUE(keptColour.isValid());

    Window->Load(Folder.File("Storage.dfm"));
    const QModelIndex onCreate = ValueCell("OnCreate");
    EXPECT_EQ(onCreate.data().toString().toStdString(), "StorageModuleCreate");
    EXPECT_FALSE(onCreate.flags() & Qt::ItemIsEditable);
    EXPECT_EQ(onCreate.data(Qt::ForegroundRole), keptColour) << "drawn as a value that is not edited here";
    EXPECT_EQ(onCreate.siblingAtColumn(0).data(Qt::ForegroundRole), keptColour);
    // An invalid variant means that the model names no colour, and the view draws the text in its
    // ordinary one.
    EXPECT_FALSE(ValueCell("Height").data(Qt::ForegroundRole).isValid()) << "an editable value keeps its colour";
}

} // namespace
