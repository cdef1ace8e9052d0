// A form with two report components of a reporting library the host does not know, each owning
// pages of the same names (tests/host/fixtures/Invoices.dfm): the window shows each page under
// its own report, as the component it is, and a value edited elsewhere saves that line alone.
#include "host/commands/HostPackages.h"
#include "host/window/ComponentTreeModel.h"
#include "host/window/DesignerWindow.h"
#include "host/window/PropertyGridModel.h"
#include "host/window/PropertyGridView.h"
#include "platform/packages/PlatformUnits.h"
#include "tests/support/HostProcess.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Each test works on its own copy of the fixture, opened in a shown window. The window is built on
// the loaded packages and both need the platform initialised, so SetUp creates them in that order
// and TearDown undoes it in reverse.
class ReportModule : public ::testing::Test {
protected:
    void SetUp() override {
        // Save writes over the file the window loaded, so the window gets a copy; the original
        // stays as it was and serves later as the base of the expected text.
        std::filesystem::copy_file(std::string(BRELT_SOURCE_DIR) + "/tests/host/fixtures/Invoices.dfm",
                                   Folder.File("Invoices.dfm"));
        InitPlatform();
        Packages = std::make_unique<THostPackages>();
        Packages->Load(std::filesystem::path(BRELT_DESIGNER_PATH).parent_path() / "VexaBreltPkgDED2011.bpl");
        Window = std::make_unique<TDesignerWindow>(*Packages);
        Window->Load(Folder.File("Invoices.dfm"));
        Window->show();
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void TearDown() override {
        // The window holds a reference to the packages, so it goes first; pending errors are
        // checked last, to include those the teardown itself raises.
        Window.reset();
        Packages.reset();
        DonePlatform();
        ExpectNoPendingError();
    }

    // The row of that name under the row parent.
    static QModelIndex Row(const QAbstractItemModel& model, const QModelIndex& parent, const QString& name) {
        // Compares the text of column 0 among direct children only, and the first match wins. The
        // same name under another parent is therefore not found, which is what lets the test tell
        // the two Data pages apart.
        for (int row = 0; row < model.rowCount(parent); ++row)
            if (model.index(row, 0, parent).data().toString() == name)
                return model.index(row, 0, parent);
        // An invalid index means no such row. Passed on as a parent it stands for the top level,
        // so a nested lookup goes on searching there instead of stopping.
        return {};
    }

    TTempFolder Folder;
    std::unique_ptr<THostPackages> Packages;
    std::unique_ptr<TDesignerWindow> Window;
};

TEST_F(ReportModule, EachPageShowsUnderItsOwnReportAndAnEditSavesItsLineAlone) {
    auto& tree = dynamic_cast<TComponentTreeModel&>(*Window->Components()->model());
    const QModelIndex root = tree.index(0, 0);
    const QModelIndex first = Row(tree, root, QStringLiteral("frxInvoices"));
    const QModelIndex second = Row(tree, root, QStringLiteral("frxSummary"));
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    TComponent* firstData = tree.ComponentAt(Row(tree, first, QStringLiteral("Data")));
    TComponent* secondData = tree.ComponentAt(Row(tree, second, QStringLiteral("Data")));
    ASSERT_NE(firstData, nullptr);
    ASSERT_NE(secondData, nullptr);
    EXPECT_EQ(firstData->GetParentComponent(), tree.ComponentAt(first));
    EXPECT_EQ(secondData->GetParentComponent(), tree.ComponentAt(second));
    EXPECT_EQ(secondData->Owner(), tree.ComponentAt(second)) << "the second report owns its pages' names";
    // Walks down one level per call, from the second report to Page1, ReportTitle1 and Memo1. The
    // owner checked below is the report, not the band the memo lies in.
    const QModelIndex memo =
        Row(tree, Row(tree, Row(tree, second, QStringLiteral("Page1")), QStringLiteral("ReportTitle1")),
            QStringLiteral("Memo1"));
    ASSERT_NE(tree.ComponentAt(memo), nullptr);
    EXPECT_EQ(tree.ComponentAt(memo)->Owner(), tree.ComponentAt(second));
    EXPECT_EQ(Window->Problems()->model()->rowCount(), 0);

    Window->SelectComponents({"Label1"});
    // The index found is moved to column 1 of its row, the cell that takes the value.
    const QModelIndex left = Window->InspectorModel()->IndexOfProperty("Left").siblingAtColumn(1);
    ASSERT_TRUE(left.isValid());
    ASSERT_TRUE(Window->InspectorModel()->setData(left, QStringLiteral("12"), Qt::EditRole));
    ASSERT_TRUE(Window->Save());
    // Read as binary, so that line ends are compared byte for byte too.
    std::ifstream file(std::string(BRELT_SOURCE_DIR) + "/tests/host/fixtures/Invoices.dfm", std::ios::binary);
    std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The header line is part of the searched text, so a Left = 8 of another component cannot
    // match. Going from 8 to 12 makes the expected file one byte longer.
    const std::string label = "  object Label1: TLabel\n    Left = 8\n";
    expected.replace(expected.find(label), label.size(), "  object Label1: TLabel\n    Left = 12\n");
    EXPECT_EQ(Folder.Read("Invoices.dfm"), expected);
}

} // namespace
