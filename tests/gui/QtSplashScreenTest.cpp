// The splash screen shows each entry's picture, right way up and in its colours, beside its
// caption.
#include "QtTestSupport.h"

#include "platform/vcl/qt/QtSplashScreen.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// A picture of width x height whose bottom row is blue and every other row red, top row first
// in red, green, blue order, as the platform decodes bitmaps.
TBitmapImage BlueBottomRow(int width, int height) {
    TBitmapImage picture;
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(static_cast<std::size_t>(width * height * 3), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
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
    splash.AddEntry("A picture of another size", BlueBottomRow(5, 3));
    splash.Show();
    EXPECT_TRUE(splash.Window()->isVisible());
    EXPECT_EQ(splash.EntryCount(), 2);

    QStringList captions;
    std::vector<QImage> pictures;
    for (QLabel* label : splash.Window()->findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            pictures.push_back(label->pixmap().toImage());
        else
            captions.append(label->text());
    }
    EXPECT_TRUE(captions.contains("Brelt designer")) << "the title";
    EXPECT_TRUE(captions.contains("Vexa Brelt Pack for RAD Studio XE 2.0.0.0"));
    ASSERT_EQ(pictures.size(), 2u);
    for (const QImage& picture : pictures) {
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
    picture.Pixels.pop_back();
    EXPECT_THROW(splash.AddEntry("Short", picture), EConvertError);
    EXPECT_THROW(splash.AddEntry("Empty", TBitmapImage{}), EConvertError);
    EXPECT_EQ(splash.EntryCount(), 0);
}

} // namespace
