// The splash screen shows each entry's picture, right way up and in its colours, beside its
// caption.
#include "tests/support/QtTestSupport.h"

#include "platform/vcl/qt/QtSplashScreen.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace {

// A picture of width x height whose bottom row is blue and every other row red, top row first
// in red, green, blue order, as the platform decodes bitmaps.
TBitmapImage BlueBottomRow(int width, int height) {
    TBitmapImage picture;
    picture.Width = width;
    picture.Height = height;
    // All bytes start at zero, so the loop sets just one of the three per pixel. A 48 x 48 picture
    // has 6912 bytes.
    picture.Pixels.assign(static_cast<std::size_t>(width * height * 3), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding: in a 5 x 3 picture a row takes 15 bytes, and
            // the bottom row starts at (2 * 5 + 0) * 3 = 30 of 45.
            std::uint8_t* pixel = &picture.Pixels[static_cast<std::size_t>((y * width + x) * 3)];
            if (y == height - 1)
                pixel[2] = 0xFF; // blue, the third byte
            else
                pixel[0] = 0xFF; // red, the first
        }
    return picture;
}

TEST(QtSplashScreenTest, EachEntryShowsItsPictureAndCaption) {
    TQtSplashScreen splash("Brelt designer");
    splash.AddEntry("Vexa Brelt Pack for RAD Studio XE 2.0.0.0", BlueBottomRow(48, 48));
    // A row of 15 bytes is no multiple of four, so code that assumed padded rows would read this
    // picture askew, while the 48 wide one would still look right.
    splash.AddEntry("A picture of another size", BlueBottomRow(5, 3));
    splash.Show();
    EXPECT_TRUE(splash.Window()->isVisible());
    EXPECT_EQ(splash.EntryCount(), 2);

    QStringList captions;
    std::vector<QImage> pictures;
    for (QLabel* label : splash.Window()->findChildren<QLabel*>()) {
        // A label holds either a picture or a text. The pictures are gathered in the order of the
        // child widgets, which the check of pictures[1] below relies on.
        if (!label->pixmap().isNull())
            pictures.push_back(label->pixmap().toImage());
        else
            captions.append(label->text());
    }
    EXPECT_TRUE(captions.contains("Brelt designer")) << "the title";
    EXPECT_TRUE(captions.contains("Vexa Brelt Pack for RAD Studio XE 2.0.0.0"));
    ASSERT_EQ(pictures.size(), 2u);
    for (const QImage& picture : pictures) {
        // With a single row, top and bottom would be the same pixels and the two colour checks
        // could not both hold.
        ASSERT_GT(picture.height(), 1);
        EXPECT_EQ(picture.pixelColor(0, picture.height() - 1), QColor(Qt::blue)) << "the last row is the bottom one";
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::red)) << "red, green, blue order";
    }
    EXPECT_EQ(pictures[1].size(), QSize(5, 3));
    splash.Hide();
    EXPECT_FALSE(splash.Window()->isVisible());
}

TEST(QtSplashScreenTest, APictureShorterThanItsSizeIsRefused) {
    TQtSplashScreen splash("Brelt designer");
    TBitmapImage picture = BlueBottomRow(5, 3);
    // Leaves 44 of the 45 bytes that 5 x 3 needs.
    picture.Pixels.pop_back();
    EXPECT_THROW(splash.AddEntry("Short", picture), EConvertError);
    EXPECT_THROW(splash.AddEntry("Empty", TBitmapImage{}), EConvertError);
    // A refused entry must leave nothing behind, so the picture has to be checked before the entry
    // is counted.
    EXPECT_EQ(splash.EntryCount(), 0);
}

// What the first paint of a window finds: its place and size then, and the part painted.
class TFirstPaint : public QObject {
public:
    // Must be made before the window is shown, or the first paint has already passed. It keeps a
    // reference, so the window has to outlive it.
    explicit TFirstPaint(QWidget& window) : FWindow(window) { window.installEventFilter(this); }
    // Geometry and Painted mean nothing until this is true.
    bool Seen = false;
    QRect Geometry;
    QRect Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Later paints are ignored; they could show a place or size that was put right after the
        // first frame.
        if (watched == &FWindow && event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            Geometry = FWindow.geometry();
            Painted = static_cast<QPaintEvent*>(event)->rect();
        }
        // False passes the event on, so the window still paints itself as usual.
        return false;
    }

private:
    QWidget& FWindow;
};

TEST(QtSplashScreenTest, ItComesUpWholeAndCentredAtItsFinalSize) {
    TQtSplashScreen splash("Brelt designer");
    TFirstPaint first(*splash.Window());
    splash.AddEntry("Vexa Brelt Pack for RAD Studio XE 2.0.0.0", BlueBottomRow(48, 48));
    splash.AddEntry("A second package with a longer caption than the first one", BlueBottomRow(48, 48));
    splash.Show();
    ASSERT_TRUE(first.Seen) << "painted before Show returns";
    // Lets moves or resizes still in the queue take effect, so that the geometry read next is the
    // settled one.
    QApplication::processEvents();
    const QRect final = splash.Window()->geometry();
    EXPECT_EQ(first.Geometry, final) << "the first frame has the final place and size";
    EXPECT_EQ(first.Painted, QRect(QPoint(0, 0), final.size())) << "and is painted whole";
    EXPECT_EQ(final.size(), splash.Window()->sizeHint()) << "room for every entry";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(final.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(final.center().y() - screen.center().y()), 1);
}

TEST(QtSplashScreenTest, ItStaysUntilAnotherWindowIsShown) {
    TQtSplashScreen splash("Brelt designer");
    splash.AddEntry("Vexa Brelt Pack for RAD Studio XE 2.0.0.0", BlueBottomRow(48, 48));
    splash.Show();
    // A tool tip is a window too, but not one that should replace the splash screen.
    QWidget popup(nullptr, Qt::ToolTip);
    popup.show();
    // Runs the event loop for 50 ms, which gives the splash screen the chance to hide wrongly.
    QTest::qWait(50);
    EXPECT_TRUE(splash.Window()->isVisible()) << "loading and opening the module take their time";
    QWidget dialog(nullptr, Qt::Dialog);
    dialog.show();
    // No events are processed in between, so the splash screen must already be hidden when show
    // returns.
    EXPECT_FALSE(splash.Window()->isVisible()) << "the first dialog takes its place";
    dialog.hide();
    QWidget second(nullptr, Qt::Dialog);
    second.show();
    EXPECT_FALSE(splash.Window()->isVisible()) << "and it does not come back";
}

} // namespace
