// Pictures of shown forms: SaveFormScreenshot, and the picture of the mapping dialog on the
// example module that the README shows (docs/mapping-dialog.png), made anew by every run.
#include "tests/support/QtTestSupport.h"

#include "platform/classes/DataModule.h"
#include "platform/db/SQLiteTable.h"
#include "platform/forms/FormLoader.h"
#include "platform/forms/FormParser.h"
#include "platform/vcl/qt/QtScreenshot.h"
#include "tests/support/MappingFixture.h"

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenshotTest : public MappingTest {
protected:
    void TearDown() override {
        ExpectNoPendingError();
        MappingTest::TearDown();
    }
};

TEST_F(ScreenshotTest, AFormNotShownHasNoPicture) {
    TSFieldMappingEdit& dialog = CreateDialog();
    EXPECT_THROW(SaveFormScreenshot(dialog, "unused.png"), EInvalidOperation);
    dialog.Show();
    dialog.Hide();
    EXPECT_THROW(SaveFormScreenshot(dialog, "unused.png"), EInvalidOperation) << "hidden again";
}

TEST_F(ScreenshotTest, TheMappingDialogOnTheExampleModule) {
    // The example module, read where the build laid it out beside its database.
    const std::string folder = BRELT_EXAMPLE_DIR;
    {
        TSQLiteBaseDirectoryScope base(folder);
        Dialog.reset();
        // Written as the environment writes it (its own root class, events, a connection of a
        // library the platform does not have), it loads as the host loads a user's module.
        const std::string text = ReadFile(folder + "/Storage.dfm");
        const TFormTree treeTree = ParseFormText(text, folder + "/Storage.dfm");
        TLoadReport report;
        TLoadOptions options;
        options.Report = &report;
        options.FallbackClass = TComponent::StaticClass();
        Module = std::make_unique<TDataModule>(nullptr);
        LoadComponentFromDescriptions(*Module, {{&treeTree, folder + "/Storage.dfm"}}, options);
    }
    Designer = std::make_shared<TComponentDesigner>(*Module);
    Storage = dynamic_cast<TWebDavStorageDB*>(Module->FindComponent("Storage"));
    ASSERT_NE(Storage, nullptr);
    TSFieldMappingEdit& dialog = CreateDialog();
    dialog.ReloadItems(false);
    QApplication::setCursorFlashTime(0); // a cursor that does not blink is in every picture alike
    ASSERT_TRUE(ShowActive(dialog));

    // Written beside the target first, so that a run that fails half way leaves the old picture.
    const std::string target = std::string(BRELT_SOURCE_DIR) + "/docs/mapping-dialog.png";
    const std::string written = target + "." + std::to_string(getpid()) + ".tmp";
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    SaveFormScreenshot(dialog, written);
    QImage picture(QString::fromStdString(written));
    ASSERT_FALSE(picture.isNull()) << "a PNG Qt can read again";
    EXPECT_EQ(picture.size(), QSize(473, 368)) << "the client area, without the frame";
    const QColor face = picture.pixelColor(200, 325); // between the lower group box and the buttons
    EXPECT_EQ(face, QApplication::palette().color(QPalette::Button)) << "clBtnFace";
    std::filesystem::rename(written, target);
}

} // namespace
