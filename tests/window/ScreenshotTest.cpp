// open --screenshot: the window laid out and written as a PNG file of its size, with no
// display (the offscreen platform is chosen then), showing the view asked for, with the
// components asked for selected; a name the module lacks is refused and nothing written.
#include "host/commands/HostPackages.h"
#include "host/window/DesignerWindow.h"
#include "tests/support/HostProcess.h"
#include "tests/support/QtTestSupport.h"

#include <QApplication>
#include <QImage>

#include <filesystem>

namespace {

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"Storage.dfm", "Storage.pas", "storage.db"})
            std::filesystem::copy_file(std::string(BRELT_EXAMPLE_DIR) + "/" + name, Folder.File(name));
    }

    // The program run as on a machine without a display, its settings in the test's folder.
    THostRun Run(std::vector<std::string> args) const {
        return RunHost(args, "",
                       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME=" + Folder.File("config")});
    }

    // A point of the left pane below the tree's rows, to the right of the data module's area.
    static QPoint Below() { return {400, 400}; }

    TTempFolder Folder;
};

TEST_F(Screenshot, IsThePictureOfTheWindowAtItsSizeWithoutADisplay) {
    const std::string picture = Folder.File("window.png");
    const THostRun run = Run({"open", "--screenshot", picture, Folder.File("Storage.dfm")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull()) << "no PNG at " << picture;
    THostPackages packages;
    const TDesignerWindow window(packages);
    EXPECT_EQ(image.size(), window.size());
    EXPECT_FALSE(std::filesystem::exists(Folder.File("config/Brelt/brelt-designer.conf")))
        << "a picture changes none of the person's choices";
}

TEST_F(Screenshot, ShowsTheViewAskedFor) {
    const std::string tree = Folder.File("tree.png"), design = Folder.File("design.png");
    ASSERT_EQ(Run({"open", "--screenshot", tree, "--view", "tree", Folder.File("Storage.dfm")}).ExitCode, 0);
    ASSERT_EQ(Run({"open", "--screenshot", design, "--view=design", Folder.File("Storage.dfm")}).ExitCode, 0);
    const QImage treeImage(QString::fromStdString(tree)), designImage(QString::fromStdString(design));
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(treeImage.pixel(Below()), palette.color(QPalette::Base).rgb()) << "the tree's empty rows";
    EXPECT_EQ(designImage.pixel(Below()), palette.color(QPalette::Mid).rgb()) << "the area around the module";
}

TEST_F(Screenshot, SelectsTheComponentsAskedFor) {
    const std::string root = Folder.File("root.png"), items = Folder.File("items.png");
    ASSERT_EQ(Run({"open", "--screenshot", root, "--view", "tree", Folder.File("Storage.dfm")}).ExitCode, 0);
    ASSERT_EQ(Run({"open", "--screenshot", items, "--view", "tree", "--select", "Items", "--select", "Storage",
                   Folder.File("Storage.dfm")})
                  .ExitCode,
              0);
    EXPECT_NE(QImage(QString::fromStdString(root)), QImage(QString::fromStdString(items)));
}

TEST_F(Screenshot, RefusesAComponentTheModuleLacksAndWritesNothing) {
    const std::string picture = Folder.File("window.png");
    const THostRun run = Run({"open", "--screenshot", picture, "--select", "Nowhere", Folder.File("Storage.dfm")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("--select names no component of the module: Nowhere"), std::string::npos) << run.Err;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(Screenshot, IsOfOneWindow) {
    const THostRun run = Run(
        {"open", "--screenshot", Folder.File("window.png"), Folder.File("Storage.dfm"), Folder.File("Storage.dfm")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Err.find("--screenshot takes the picture of one module's window, not of 2"), std::string::npos)
        << run.Err;
}

} // namespace
