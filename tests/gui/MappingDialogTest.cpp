// The "Database Storage Mapping" dialog on real widgets: what a person sees (every control as
// in the model, labels that fit their captions), where the focus goes, the keys and the close
// box, and what typing, picking and OK do.
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/qt/QtColor.h"
#include "platform/vcl/qt/QtWidgetSet.h"
#include "tests/support/MappingFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// Runs the mapping dialog on real Qt widgets and checks it at three levels: the model's
// properties, the widgets' properties and the pixels of grabbed pictures. The fixture builds and
// loads the dialog and keeps a copy of the mapping. A test then shows the dialog with ShowActive,
// or passes RunModal a callback that acts while the dialog is modal. Typing and picking go through
// shared helpers that need the window on screen, and comparing the mapping with the copy tells
// whether anything was written. Expected colours are resolved through the application's palette,
// so they follow the theme.
QColor Painted(TColor color) { return ToQColor(color, QApplication::palette()); }

class MappingDialogTest : public MappingTest {
protected:
    void SetUp() override {
        MappingTest::SetUp();
        MapEveryRole();
        CreateDialog().ReloadItems(false);
        // Taken last, after the roles are mapped and the dialog has loaded, so a later difference
        // from this copy stems from the test's own input and not from the setup.
        Before = StateOf(Mapping());
    }
    void TearDown() override {
        // Checked ahead of the base fixture's teardown, so an error reported here arose in the
        // setup or the test body.
        ExpectNoPendingError();
        MappingTest::TearDown();
    }

    QComboBox* QtBox(const std::string& name) const { return WidgetOf<QComboBox>(Box(name)); }

    // Replaces a box's text as a person does: click into it, select all, type.
    void TypeInto(const std::string& name, const QString& text) {
        QComboBox* box = QtBox(name);
        // The click goes to the inner line edit, but the keys go to the box: QComboBox is its line
        // edit's focus proxy and passes key presses on to it.
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // keyClicks with an empty text sends no key, so the selected old text would stay; Delete
        // removes it. With any other text the first key replaces the selection, and the box passes
        // through "N", "No", "Now" on its way to "Nowhere".
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    // Picks an entry from a box's list with the mouse: the arrow, then the entry.
    void Pick(const std::string& name, const QString& entry) {
        // A failed ASSERT in this helper returns from the helper alone; the failure is recorded
        // and the calling test goes on with its next statement.
        QComboBox* box = QtBox(name);
        // An editable box opens its list from the arrow, while a click in the text just places the
        // cursor. The arrow sits at the right edge: in a box 94 pixels wide the click lands at x =
        // 88.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QAbstractItemView* list = box->view();
        // The list is a top-level window of its own, so its geometry and its mouse input can be
        // relied on only after it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window())) << name << ": the list opens";
        // The match is exact and case-sensitive, so asking for "path" does not pick "Path".
        // findText gives -1 for an entry that is not listed, which must not go on to index()
        // below.
        const int row = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(row, 0) << name << " lists no " << entry.toStdString();
        // Scrolling comes before visualRect, because a row outside the visible part has a
        // rectangle outside the viewport and the click would miss it.
        list->scrollTo(list->model()->index(row, 0));
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        // The move puts the mouse on the entry first; a release without it may be taken as the end
        // of the click that opened the list.
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // The colour the box's edit field shows, away from its text and its arrow.
    QColor FieldColour(const std::string& name) const {
        QComboBox* box = QtBox(name);
        const QImage picture = box->grab().toImage();
        // Samples one pixel at mid-height, x = 68 in a box 94 pixels wide. That is left of the
        // arrow and right of a short text; a text reaching that far would put its ink into the
        // sample.
        return picture.pixelColor(box->width() - 26, box->height() / 2);
    }

    // Returns the control focused after each press, so the starting control is not in the list.
    // Each step also compares Qt's focus with the form's ActiveControl, which catches a move that
    // reached just one of them.
    std::vector<std::string> Walk(Qt::KeyboardModifiers modifiers, int steps) {
        std::vector<std::string> names;
        for (int i = 0; i < steps; ++i) {
            PressKey(Qt::Key_Tab, modifiers);
            names.push_back(QtFocusName(*Dialog));
            // The form may have no active control; "(none)" then fails the comparison with a
            // readable text instead of reading a name through a null pointer.
            const TWinControl* active = Dialog->ActiveControl();
            EXPECT_EQ(active != nullptr ? active->Name() : "(none)", names.back()) << "the form hears every move";
        }
        return names;
    }

    TMappingState Before;
};

TEST_F(MappingDialogTest, EveryControlShowsItsModel) {
    ASSERT_TRUE(ShowActive(*Dialog));
    QWidget* window = WidgetOf(*Dialog);
    EXPECT_EQ(window->windowTitle(), "Database Storage Mapping");
    EXPECT_EQ(window->size(), QSize(473, 368));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog frame has a fixed size";
    EXPECT_EQ(WidgetOf(*Dialog->GroupBox2)->geometry().left(), -1) << "one pixel left of the client area";
    EXPECT_EQ(Painted(Dialog->Color()), window->palette().color(QPalette::Window));

    int controls = 0;
    for (int i = 0; i < Dialog->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(Dialog->Components(i));
        // A component that is not a control has no widget to compare and stays out of the count.
        if (control == nullptr)
            continue;
        ++controls;
        const std::string& name = control->Name();
        QWidget* widget = WidgetOf(*control);
        // Left and Top are relative to the parent, so the geometry checks below mean something
        // only when widget and model have matching parents.
        EXPECT_EQ(widget->parentWidget(), WidgetOf(*control->Parent())) << name;
        const QRect bounds(control->Left(), control->Top(), control->Width(), control->Height());
        if (dynamic_cast<TLabel*>(control) != nullptr) {
            // An auto-sized label grows to the right when this machine's font draws its caption wider.
            EXPECT_EQ(widget->geometry().topLeft(), bounds.topLeft()) << name;
            EXPECT_EQ(widget->height(), bounds.height()) << name;
            const QString text = static_cast<QLabel*>(widget)->text();
            // A label is never narrower than its model. With a model width of 60, a caption
            // needing 63 pixels gives 63, and one needing 55 leaves it at 60.
            EXPECT_EQ(widget->width(), std::max(bounds.width(), widget->fontMetrics().horizontalAdvance(text))) << name;
        } else {
            EXPECT_EQ(widget->geometry(), bounds) << name;
        }
        EXPECT_TRUE(widget->isVisible()) << name;
        EXPECT_EQ(widget->isEnabled(), control->Enabled()) << name;
        // A negative Font.Height is a character height in pixels, so -11 must arrive as a pixel
        // size of 11; a point size would change with the screen's resolution.
        EXPECT_EQ(widget->font().pixelSize(), 11) << name << ": Font.Height -11";
        const QString caption = QString::fromStdString(control->Caption());
        if (auto* label = dynamic_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), caption) << name;
            EXPECT_EQ(label->palette().color(QPalette::Window), Painted(control->Color())) << name;
        } else if (auto* group = dynamic_cast<QGroupBox*>(widget)) {
            EXPECT_EQ(group->title(), caption) << name;
            EXPECT_EQ(group->palette().color(QPalette::Window), Painted(control->Color())) << name;
        } else if (auto* button = dynamic_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), caption) << name;
            // Qt turns autoDefault on for push buttons inside a QDialog, and either flag would let
            // Enter press the button.
            EXPECT_FALSE(button->autoDefault() || button->isDefault()) << name << ": Enter presses no button";
        } else if (auto* box = dynamic_cast<QComboBox*>(widget)) {
            EXPECT_EQ(box->currentText(), caption) << name;
            EXPECT_EQ(box->count(), Box(name).Items()->Count()) << name;
            EXPECT_EQ(box->palette().color(QPalette::Base), Painted(control->Color())) << name;
        } else {
            ADD_FAILURE() << name << " is shown by an unexpected widget";
        }
    }
    // The fixed total keeps the loop honest: without it, a dialog that lost controls, or had none,
    // would pass.
    EXPECT_EQ(controls, 37) << "two group boxes, three buttons, sixteen combo boxes and sixteen labels";
}

TEST_F(MappingDialogTest, TheFontIsTahomaAndEveryLabelFitsItsCaption) {
    if (!QtWidgetSet().HasDesignFont())
        GTEST_SKIP() << "no Tahoma-metric font (Debian's fonts-wine): the fallback font draws wider than the "
                        "widths the dialog was designed with";
    ASSERT_TRUE(ShowActive(*Dialog));
    // QFontInfo names the font that was really matched. QFont::family() would repeat the requested
    // name even when a fallback font is drawn.
    EXPECT_EQ(QFontInfo(WidgetOf(*Dialog->Label1)->font()).family(), "Tahoma");
    // The widths were measured in the original Tahoma; Wine's face, drawn with Qt's fractional
    // advances, comes out up to two pixels wider on a caption.
    const int tolerance = 2;
    int labels = 0;
    for (int i = 0; i < Dialog->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(Dialog->Components(i))) {
            ++labels;
            QLabel* shown = WidgetOf<QLabel>(*label);
            // The caption is measured afresh and held to a band around the model's width: for a
            // label 60 pixels wide, 52 to 62 pixels pass.
            const int needed = QFontMetrics(shown->font()).horizontalAdvance(shown->text());
            EXPECT_LE(needed, label->Width() + tolerance) << label->Name() << " \"" << label->Caption() << "\"";
            EXPECT_GE(needed, label->Width() - 8) << label->Name() << ": a much narrower text means another font";
        }
    EXPECT_EQ(labels, 16);
}

TEST_F(MappingDialogTest, MarksArePaintedAsTheBoxesBaseColour) {
    ASSERT_TRUE(ShowActive(*Dialog));
    EXPECT_EQ(Box("IPathField").Color(), clWindow);
    EXPECT_EQ(FieldColour("IPathField"), Painted(clWindow));
    TypeInto("IPathField", "Nowhere");
    ASSERT_EQ(Box("IPathField").Color(), clRed) << "typing re-validates";
    // The palette and the pixels are checked separately, because a style may paint the field
    // differently from what the palette says.
    EXPECT_EQ(QtBox("IPathField")->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(FieldColour("IPathField"), QColor(Qt::red)) << "what a person sees";
    EXPECT_EQ(FieldColour("IDataField"), Painted(clWindow)) << "the others stay as they were";
}

TEST_F(MappingDialogTest, FocusStartsInDscAndTabRunsThroughTheGroupsAndTheButtons) {
    ASSERT_TRUE(ShowActive(*Dialog));
    EXPECT_EQ(QtFocusName(*Dialog), "DSC");
    // Sixteen boxes and three buttons make 19 tab stops, so 19 presses go once round and end where
    // they began.
    EXPECT_EQ(Walk(Qt::NoModifier, 19),
              (std::vector<std::string>{"CDataField", "CListType", "CService", "CSyncToken", "CUsername", "DSI",
                                        "IDataField", "IContentType", "IItemState", "IPathField", "IModifiedDateTime",
                                        "ICreationDateField", "IETagField", "IForeignKey1", "IForeignKey2", "Button1",
                                        "Button2", "Button3", "DSC"}));
    // Continues from DSC, where the first walk ended; going backwards from the first stop has to
    // wrap round to the last button.
    EXPECT_EQ(Walk(Qt::ShiftModifier, 2), (std::vector<std::string>{"Button3", "Button2"}));
}

TEST_F(MappingDialogTest, EscapeAndEnterInABoxLeaveTheDialogOpenAndUnchanged) {
    // No answers are supplied because no message box is expected; Seen() would record one that
    // came all the same.
    TMessageBoxAnswerer person({});
    EXPECT_EQ(RunModal(*Dialog,
                       [&] {
                           PressKey(Qt::Key_Escape);
                           EXPECT_EQ(Dialog->ModalResult(), mrNone) << "Escape closes nothing";
                           // The first and the last box of the tab order, and one between them.
                           for (const char* name : {"DSC", "IPathField", "IForeignKey2"}) {
                               // Counted before typing, since an editable QComboBox by default
                               // adds its text to the list on Enter. The widget's list and the
                               // model's Items are both held to this number.
                               const int listed = QtBox(name)->count();
                               TypeInto(name, "Typed");
                               PressKey(Qt::Key_Return);
                               EXPECT_EQ(QtBox(name)->count(), listed) << name << ": Enter adds nothing to the list";
                               EXPECT_EQ(Box(name).Items()->Count(), listed) << name;
                               EXPECT_EQ(Dialog->ModalResult(), mrNone) << name << ": Enter presses no button";
                           }
                           // Delivers what is still queued, so a close that was merely posted
                           // would have taken effect before visibility is checked.
                           QCoreApplication::processEvents();
                           EXPECT_TRUE(WidgetOf(*Dialog)->isVisible());
                       }),
              mrCancel)
        << "the close box ended it";
    EXPECT_TRUE(person.Seen().empty()) << "no button was pressed, so no message box came";
    EXPECT_EQ(StateOf(Mapping()), Before);
}

TEST_F(MappingDialogTest, TheCloseBoxEndsTheDialogAndWritesNothing) {
    EXPECT_EQ(RunModal(*Dialog,
                       [&] {
                           // One typed and one picked change give the dialog something to lose;
                           // closing it untouched would prove nothing about writing.
                           TypeInto("IPathField", "Elsewhere");
                           Pick("DSC", "MixedSource");
                           // Closes at the window level, as the title bar does, and the widget
                           // receives it as a close event.
                           WidgetOf(*Dialog)->windowHandle()->close();
                       }),
              mrCancel);
    EXPECT_FALSE(WidgetOf(*Dialog)->isVisible());
    EXPECT_EQ(StateOf(Mapping()), Before);
    EXPECT_EQ(Designer->ModifiedCount(), 0);
}

TEST_F(MappingDialogTest, TypingIntoIPathFieldRevalidatesAndATextNotInTheListStays) {
    ASSERT_TRUE(ShowActive(*Dialog));
    const int listed = QtBox("IPathField")->count();
    TypeInto("IPathField", "Nowhere");
    EXPECT_EQ(Box("IPathField").Color(), clRed);
    EXPECT_EQ(Dialog->ErrorText, "Field Item Path not found in DataSet Items \n");
    // Tab takes the focus away, which is when QComboBox compares its text with its list and may
    // replace it.
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QtFocusName(*Dialog), "IModifiedDateTime");
    EXPECT_EQ(QtBox("IPathField")->currentText(), "Nowhere") << "the text stays after the focus leaves";
    EXPECT_EQ(Box("IPathField").Text(), "Nowhere");
    EXPECT_EQ(QtBox("IPathField")->count(), listed);
    // "path" differs from the listed "Path" in case alone. Validation must accept it, yet the text
    // must survive the focus change as typed, in the widget and in the model.
    TypeInto("IPathField", "path");
    EXPECT_EQ(Box("IPathField").Color(), clWindow) << "field names are found in any case";
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(QtBox("IPathField")->currentText(), "path") << "Qt must not swap in the entry \"Path\"";
    EXPECT_EQ(Box("IPathField").Text(), "path");
}

TEST_F(MappingDialogTest, PickingAnotherItemDataSourceReloadsTheDialog) {
    ASSERT_TRUE(ShowActive(*Dialog));
    // This edit is there to be discarded: after the reload the box must read "Path" from the
    // mapping and not "Edited".
    TypeInto("IPathField", "Edited");
    Pick("DSI", "MixedSource");
    EXPECT_EQ(Dialog->ItemDS, Source("MixedSource"));
    EXPECT_EQ(QtBox("DSI")->currentText(), "MixedSource");
    // Comparing whole vectors checks the order and the number of entries too, so a field left over
    // from the previous dataset would show up.
    const std::vector<std::string> mixedFields{"Data",         "ContentType",  "ItemState", "ETag",
                                               "ModifiedDate", "CreationDate", "CategoryID"};
    std::vector<std::string> listed;
    for (int i = 0; i < QtBox("IPathField")->count(); ++i)
        listed.push_back(QtBox("IPathField")->itemText(i).toStdString());
    EXPECT_EQ(listed, mixedFields) << "the item boxes list the new dataset's fields";
    EXPECT_EQ(QtBox("IPathField")->currentText(), "Path") << "the boxes show the mapping again";
    EXPECT_EQ(Box("IPathField").Color(), clRed) << "Mixed has no Path field, and validation says so";
    EXPECT_EQ(StateOf(Mapping()), Before) << "nothing is written before OK";
}

TEST_F(MappingDialogTest, OkWithProblemsAsksAndNoKeepsTheDialogOpen) {
    // Answers name the button by its text with the mnemonic ampersand. The answerer is created
    // before the dialog runs, so that its answer is ready when OK opens the message box.
    TMessageBoxAnswerer person({QStringLiteral("&No")});
    EXPECT_EQ(RunModal(*Dialog,
                       [&] {
                           TypeInto("IPathField", "Nowhere");
                           QTest::mouseClick(WidgetOf(*Dialog->Button1), Qt::LeftButton);
                           QCoreApplication::processEvents();
                           EXPECT_EQ(Dialog->ModalResult(), mrNone) << "No keeps the dialog open";
                           EXPECT_TRUE(WidgetOf(*Dialog)->isVisible());
                           EXPECT_EQ(QtBox("IPathField")->currentText(), "Nowhere") << "with its texts";
                           EXPECT_EQ(QtBox("IPathField")->palette().color(QPalette::Base), QColor(Qt::red))
                               << "and marks";
                           EXPECT_EQ(StateOf(Mapping()), Before) << "No writes nothing";
                       }),
              mrCancel);
    // Fatal on purpose, as the next line reads element 0 of the list.
    ASSERT_EQ(person.Seen().size(), 1u);
    const TMessageBoxAnswerer::TSeen& box = person.Seen()[0];
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    // The box's text is the dialog's error text, with its trailing space and line break, followed
    // by the question.
    EXPECT_EQ(box.Text, "Field Item Path not found in DataSet Items \nContinue anyways?");
    EXPECT_EQ(box.Buttons, (QStringList{"&Yes", "&No"}));
    EXPECT_EQ(StateOf(Mapping()), Before);
}

TEST_F(MappingDialogTest, AMessageBoxSpeaksInTheDialogsFont) {
    TMessageBoxAnswerer person({QStringLiteral("OK")});
    RunModal(*Dialog, [&] {
        TypeInto("IPathField", "Nowhere");
        QTest::mouseClick(WidgetOf(*Dialog->Button3), Qt::LeftButton);
    });
    ASSERT_EQ(person.Seen().size(), 1u) << "Validate shows the problems";
    const QFont dialog = WidgetOf(*Dialog)->font();
    const QFont shown = person.Seen()[0].TextFont;
    EXPECT_EQ(shown.family(), dialog.family());
    EXPECT_EQ(shown.pixelSize(), dialog.pixelSize());
    // pixelSize() is -1 for a font set in points, so two such fonts would pass the comparison
    // above; the literal 11 rules that out.
    EXPECT_EQ(shown.pixelSize(), 11);
}

// The colour most of a region of a picture shows.
QColor Commonest(const QImage& picture, const QRect& region) {
    // Counts how often each pixel value occurs. In a label's area the background outnumbers the
    // letters' ink, so the winner is the background colour. QRect's bottom() and right() are
    // inside the rectangle, hence the <= in the loops. The region needs at least one pixel, or
    // max_element returns end() and there is no entry to read.
    std::map<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[picture.pixel(x, y)];
    return QColor(
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

TEST_F(MappingDialogTest, GroupBoxCaptionsStandOnTheFrameIndented) {
    ASSERT_TRUE(ShowActive(*Dialog));
    QWidget* window = WidgetOf(*Dialog);
    const QImage picture = window->grab().toImage();
    for (TGroupBox* group : {Dialog->GroupBox1, Dialog->GroupBox2}) {
        // geometry() is relative to the parent widget, so these rectangles fit the window's
        // picture because the group boxes sit directly on the form.
        const QRect at = WidgetOf(*group)->geometry();
        const int lineHeight = WidgetOf(*group)->fontMetrics().height();
        // The caption's ink: the leftmost column of dark pixels on its line.
        int ink = -1;
        // Scans column by column from the left and stops at the first dark pixel; the break leaves
        // the inner loop and the test on ink ends the outer one. GroupBox2 starts at -1, a column
        // the picture lacks, hence the max. The frame crosses these rows too, so the limit of 80
        // has to be darker than its line.
        for (int x = std::max(0, at.left()); x < at.left() + 80 && ink < 0; ++x)
            for (int y = at.top(); y < at.top() + lineHeight; ++y)
                if (qGray(picture.pixel(x, y)) < 80) {
                    ink = x;
                    break;
                }
        ASSERT_GE(ink, 0) << group->Name() << ": no caption found";
        // Together with the next check this allows an indent of 8 to 10 pixels; for GroupBox2 at
        // -1 the ink must start in column 7, 8 or 9.
        EXPECT_GE(ink, at.left() + 8) << group->Name() << " \"" << group->Caption() << "\": the caption is indented";
        EXPECT_LE(ink, at.left() + 10) << group->Name();
        // The frame's top line runs through the middle of the caption's line, left of the caption.
        const int line = at.top() + lineHeight / 2 - 1;
        // Three pixels in is on the frame but left of the caption. The second sample lies below
        // the caption's line, inside the box, and serves as the reference, so the check needs a
        // contrast and no fixed frame colour.
        const QColor frame = picture.pixelColor(std::max(0, at.left()) + 3, line);
        const QColor inside = picture.pixelColor(at.left() + 20, at.top() + lineHeight + 4);
        EXPECT_LT(qGray(frame.rgb()), qGray(inside.rgb()) - 40) << group->Name() << ": the frame's top line";
    }
}

TEST_F(MappingDialogTest, LabelsShowTheirGroupBoxsColour) {
    ASSERT_TRUE(ShowActive(*Dialog));
    const QImage picture = WidgetOf(*Dialog)->grab().toImage();
    int labels = 0;
    for (int i = 0; i < Dialog->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(Dialog->Components(i))) {
            ++labels;
            QWidget* shown = WidgetOf(*label);
            // The labels sit inside group boxes, so their position is mapped to the window, whose
            // picture is being read.
            const QRect region(shown->mapTo(WidgetOf(*Dialog), QPoint(0, 0)), shown->size());
            // Three pixels left of the label at half its height: a spot on the group box itself,
            // outside the label.
            const QPoint beside = region.topLeft() + QPoint(-3, region.height() / 2);
            EXPECT_EQ(Commonest(picture, region), picture.pixelColor(beside))
                << label->Name() << ": the label shows the colour around it";
        }
    EXPECT_EQ(labels, 16);
}

TEST_F(MappingDialogTest, OkWithProblemsAnsweredYesWritesAndCloses) {
    TMessageBoxAnswerer person({QStringLiteral("&Yes")});
    // The result is mrCancel here as well, although the mapping was written. The modal result
    // therefore doesn't tell whether OK took effect; the mapping and ModifiedCount do.
    EXPECT_EQ(RunModal(*Dialog,
                       [&] {
                           TypeInto("IPathField", "Nowhere");
                           QTest::mouseClick(WidgetOf(*Dialog->Button1), Qt::LeftButton);
                       }),
              mrCancel)
        << "the dialog closes itself with Close";
    EXPECT_EQ(person.Seen().size(), 1u);
    EXPECT_EQ(Mapping().ItemMapping()->PathField, "Nowhere") << "the typed text is written as shown";
    // A box nobody touched is checked too: writing must leave its mapped field as it was.
    EXPECT_EQ(Mapping().ItemMapping()->DataField, "Data");
    EXPECT_EQ(Designer->ModifiedCount(), 1);
    EXPECT_FALSE(WidgetOf(*Dialog)->isVisible());
}

} // namespace
