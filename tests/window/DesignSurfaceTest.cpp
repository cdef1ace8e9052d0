// The design surface driven as a person drives it, on Qt's offscreen platform: a click selects
// a component in the tree and the inspector too, Shift and Ctrl add to the selection, a
// selection in the tree shows on the surface; a drag moves the selection and a handle sizes a
// control, both to the 8-pixel grid, Ctrl+arrows move by a pixel and Shift+arrows size by one;
// what moved is saved as its Left, Top, Width and Height, every other byte as it was.
#include "host/window/DesignSurface.h"
#include "host/commands/HostPackages.h"
#include "host/window/DesignerWindow.h"
#include "host/window/PropertyGridModel.h"
#include "host/window/SurfacePainter.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>

namespace {

const char* const DataModuleText = "object DmOrders: TDataModule\n"
                                   "  Height = 200\n"
                                   "  Width = 300\n"
                                   "  object OrderSource: TDataSource\n"
                                   "    Left = 40\n"
                                   "    Top = 24\n"
                                   "  end\n"
                                   "end\n";

class DesignSurface : public ::testing::Test {
protected:
    void SetUp() override {
        // The person's kept choices are this test's own.
        setenv("XDG_CONFIG_HOME", Folder.File("config").c_str(), 1);
        std::filesystem::copy_file(std::string(BRELT_SOURCE_DIR) + "/tests/window/fixtures/Orders.dfm",
                                   Folder.File("Orders.dfm"));
        Folder.Write("DmOrders.dfm", DataModuleText);
        InitPlatform();
        Packages = std::make_unique<THostPackages>();
    }
    void TearDown() override {
        Window.reset();
        Packages.reset();
        DonePlatform();
        ExpectNoPendingError();
    }

    void OpenWindow(const std::string& name) {
        Window = std::make_unique<TDesignerWindow>(*Packages);
        Window->Load(Folder.File(name));
        Window->Views()->Show(TShownView::Design);
        // Room for the whole form, so that every point of it is on the screen.
        Window->resize(1400, 900);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    TDesignSurface& Surface() const { return *Window->Surface(); }
    TComponent* Component(const std::string& name) const {
        TComponent* component = Window->Session()->Document().FindComponent(name);
        EXPECT_NE(component, nullptr) << name;
        return component;
    }
    // A point inside the component as the surface draws it, off its handles.
    QPoint Inside(const std::string& name) const {
        const QRect rect = Surface().RectOf(Component(name));
        return rect.topLeft() + QPoint(std::min(10, rect.width() / 2), std::min(10, rect.height() / 2));
    }
    void Click(const std::string& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(&Surface(), Qt::LeftButton, modifiers, Inside(name));
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(&Surface(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&Surface(), from + (to - from) / 2);
        QTest::mouseMove(&Surface(), to);
        QTest::mouseRelease(&Surface(), Qt::LeftButton, Qt::NoModifier, to);
    }
    std::vector<std::string> TreeSelection() const {
        std::vector<std::string> names;
        for (const QModelIndex& index : Window->Components()->selectionModel()->selectedRows())
            names.push_back(index.data().toString().toStdString());
        return names;
    }
    // The module's text with the lines of one object's values replaced as a save writes them.
    std::string Saved() {
        EXPECT_TRUE(Window->Save());
        return Folder.Read(std::filesystem::path(Window->Session()->Path()).filename().string());
    }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }

    TTempFolder Folder;
    std::unique_ptr<THostPackages> Packages;
    std::unique_ptr<TDesignerWindow> Window;
};

TEST_F(DesignSurface, AClickSelectsInTheTreeAndTheInspectorAndTheTreeOnTheSurface) {
    OpenWindow("Orders.dfm");
    Click("btnOK");
    EXPECT_EQ(TreeSelection(), (std::vector<std::string>{"btnOK"}));
    EXPECT_EQ(Window->InspectorModel()->Selection(), (std::vector<TComponent*>{Component("btnOK")}));
    Click("btnCancel", Qt::ShiftModifier);
    Click("edtCustomer", Qt::ControlModifier);
    EXPECT_EQ(Surface().Selection(),
              (std::vector<TComponent*>{Component("btnOK"), Component("btnCancel"), Component("edtCustomer")}));
    EXPECT_EQ(TreeSelection().size(), 3u);
    Click("btnCancel", Qt::ControlModifier);
    EXPECT_EQ(Surface().Selection(), (std::vector<TComponent*>{Component("btnOK"), Component("edtCustomer")}))
        << "Ctrl on a selected component takes it off";

    Window->SelectComponents({"memNotes", "tmrRefresh"});
    EXPECT_EQ(Surface().Selection(), (std::vector<TComponent*>{Component("memNotes"), Component("tmrRefresh")}));
}

TEST_F(DesignSurface, ADragMovesToTheGridAndSavesLeftAndTop) {
    OpenWindow("Orders.dfm");
    const std::string before = Folder.Read("Orders.dfm");
    // A button the host knows: from Left 392, Top 8 by (+13, +5) to the grid's 408, 16.
    Drag(Inside("btnOK"), Inside("btnOK") + QPoint(13, 5));
    EXPECT_EQ(Window->windowTitle().toStdString(), "Orders.dfm*");
    EXPECT_EQ(Surface().RectOf(Component("btnOK")).topLeft() - Surface().RectOf(Component("pnlButtons")).topLeft(),
              QPoint(408, 16));
    std::string expected = Replaced(before, "    object btnOK: TButton\n      Left = 392\n      Top = 8\n",
                                    "    object btnOK: TButton\n      Left = 408\n      Top = 16\n");
    EXPECT_EQ(Saved(), expected);
}

TEST_F(DesignSurface, AHandleSizesAControlOfAnUnknownClassToTheGrid) {
    OpenWindow("Orders.dfm");
    Click("edtCustomer");
    const QRect rect = Surface().RectOf(Component("edtCustomer"));
    // The bottom-right handle, by (+10, +6): the right edge from 96 + 185 = 281 to 288, the
    // bottom from 16 + 21 = 37 to 40.
    const QPoint handle = HandleRects({rect.left(), rect.top(), rect.width(), rect.height()})[4].center();
    Drag(handle, handle + QPoint(10, 6));
    EXPECT_EQ(Surface().RectOf(Component("edtCustomer")).size(), QSize(288 - 96, 40 - 16));
    const std::string expected = Replaced(Folder.Read("Orders.dfm"), "        Width = 185\n        Height = 21\n",
                                          "        Width = 192\n        Height = 24\n");
    EXPECT_EQ(Saved(), expected);
}

TEST_F(DesignSurface, CtrlArrowsMoveByAPixelAndShiftArrowsSize) {
    OpenWindow("Orders.dfm");
    Click("btnCancel");
    QTest::keyClick(&Surface(), Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClick(&Surface(), Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Surface(), Qt::Key_Right, Qt::ShiftModifier);
    std::string expected = Replaced(Folder.Read("Orders.dfm"), "      Left = 476\n      Top = 8\n      Width = 75\n",
                                    "      Left = 475\n      Top = 9\n      Width = 77\n");
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(Window->windowTitle().toStdString(), "Orders.dfm");
    EXPECT_EQ(Window->InspectorModel()->IndexOfProperty("Width").siblingAtColumn(1).data().toString(),
              QStringLiteral("77"))
        << "the inspector shows the new values";
}

TEST_F(DesignSurface, ADataModulesIconMovesToTheGrid) {
    OpenWindow("DmOrders.dfm");
    Drag(Inside("OrderSource"), Inside("OrderSource") + QPoint(30, 30));
    const std::string expected =
        Replaced(Folder.Read("DmOrders.dfm"), "    Left = 40\n    Top = 24\n", "    Left = 72\n    Top = 56\n");
    EXPECT_EQ(Saved(), expected);
}

TEST_F(DesignSurface, AClickWithoutAMoveChangesNothing) {
    OpenWindow("Orders.dfm");
    Click("btnOK");
    Drag(Inside("btnOK"), Inside("btnOK") + QPoint(2, 1));
    EXPECT_EQ(Window->windowTitle().toStdString(), "Orders.dfm") << "a jitter of the mouse is no drag";
}

} // namespace
