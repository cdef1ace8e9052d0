#pragma once
// What the designer window's tests share: a window opened on a module of a temporary folder
// (the example's files and a small form copied there), with the packages loaded as the host
// loads them, and what a person does in it: clicks a component, starts editing a value,
// types, picks, saves with the keys.
#include "host/commands/HostPackages.h"
#include "host/window/DesignerWindow.h"
#include "host/window/PropertyGridModel.h"
#include "host/window/PropertyGridView.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline const char* const FormText = "object Form1: TForm\n"
                                    "  Caption = 'Orders'\n"
                                    "  object Label1: TLabel\n"
                                    "    Left = 8\n"
                                    "    Caption = 'Name'\n"
                                    "  end\n"
                                    "  object Edit1: TComboBox\n"
                                    "    Left = 64\n"
                                    "  end\n"
                                    "  object Timer1: TSomeVendorTimer\n"
                                    "    Interval   =   500\n"
                                    "    Left = 200\n"
                                    "  end\n"
                                    "end\n";

// Enter commits: the view takes the value from the event loop, as it does for a person.
inline void PressEnter(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

class DesignerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Storage.dfm", "storage.db", "edit-example.script"})
            std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + name, Folder.File(name));
        Folder.Write("Unit1.dfm", FormText);
        InitPlatform();
        Packages = std::make_unique<THostPackages>();
        Packages->Load(std::filesystem::path(BRELT_DESIGNER_PATH).parent_path() / "VexaBreltPkgDED2011.bpl");
    }
    void TearDown() override {
        Window.reset();
        Packages.reset();
        DonePlatform();
        ExpectNoPendingError();
    }

    // Opens the module in a new window and waits until it is the active one.
    void OpenWindow(const std::string& name) {
        Window = std::make_unique<TDesignerWindow>(*Packages);
        Window->Load(Folder.File(name));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // A click on the component's row in the Components pane, with the keys held.
    void ClickComponent(const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTreeView* tree = Window->Components();
        const QModelIndex index = FindRow(*tree->model(), QString::fromStdString(name));
        ASSERT_TRUE(index.isValid()) << name << " is not in the Components pane";
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualRect(index).center());
    }

    static QModelIndex FindRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent = {}) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (index.data().toString() == text)
                return index;
            const QModelIndex inner = FindRow(model, text, index);
            if (inner.isValid())
                return inner;
        }
        return {};
    }

    // The property names the Inspector shows at its top level.
    std::vector<std::string> InspectorNames() const {
        std::vector<std::string> names;
        const QAbstractItemModel& model = *Window->Inspector()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            names.push_back(model.index(row, 0).data().toString().toStdString());
        return names;
    }

    // The value cell of an Inspector row, found by its dotted name; the rows above it unfolded.
    QModelIndex ValueCell(const std::string& path) {
        const QModelIndex name = Window->InspectorModel()->IndexOfProperty(path);
        EXPECT_TRUE(name.isValid()) << path << " is not in the Inspector";
        for (QModelIndex up = name.parent(); up.isValid(); up = up.parent())
            Window->Inspector()->expand(up);
        return name.siblingAtColumn(1);
    }

    // Clicks a value cell (which makes its row current) and presses Enter, which starts editing.
    QWidget* StartEditing(const std::string& path) {
        TPropertyGridView* view = Window->Inspector();
        const QModelIndex cell = ValueCell(path);
        view->scrollTo(cell);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
        QTest::keyClick(view, Qt::Key_Return);
        return QApplication::focusWidget();
    }

    // A component's Left typed over in its cell, as a person changes a value.
    void TypeLeft(const std::string& component, const char* value) {
        ClickComponent(component);
        QWidget* editor = StartEditing("Left");
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, value);
        PressEnter(editor);
    }

    // A key pressed in the window, made active again first: the offscreen platform does not
    // give the activation back when a dialog closes, as a desktop's window manager does.
    void KeyInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(Window.get());
        QT_WARNING_POP
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        QTest::keyClick(Window.get(), key, modifiers);
    }
    void SaveWithKeys() { KeyInWindow(Qt::Key_S, Qt::ControlModifier); }

    TTempFolder Folder;
    std::unique_ptr<THostPackages> Packages;
    std::unique_ptr<TDesignerWindow> Window;
};

inline void Pick(QWidget* editor, const char* item) {
    auto* combo = dynamic_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr) << "a drop-down opened";
    const int at = combo->findText(item);
    ASSERT_GE(at, 0) << item << " is not offered";
    combo->setCurrentIndex(at);
    PressEnter(combo);
}
