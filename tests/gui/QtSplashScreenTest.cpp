// The splash screen shows each entry's picture, right way up and in its colours, beside its
// caption.
#include "QtTestSupport.h"

#include "platform/vcl/qt/QtSplashScreen.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// A picture of width x height whose bottom row is blue and every other row red, as a
// bottom-up 24-bit bitmap holds it, rows padded to four bytes.
TSplashPicture BlueBottomRow(int width, int height) {
    TSplashPicture picture{width, height, {}};
    const int stride = (width * 3 + 3) / 4 * 4;
    picture.Pixels.assign(static_cast<std::size_t>(stride * height), 0);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = &picture.Pixels[static_cast<std::size_t>(row * stride + 3 * x)];
            if (row == 0)
                pixel[0] = 0xFF; // blue, the first byte
            else
                pixel[2] = 0xFF; // red, the third
        }
    return picture;
}

TEST(QtSplashScreenTest, EachEntryShowsItsPictureAndCaption) {
    TQtSplashScreen splash("Brelt designer");
    splash.AddEntry("Vexa Brelt Pack for RAD Studio XE 2.0.0.0", BlueBottomRow(48, 48));
    splash.AddEntry("A picture with padded rows", BlueBottomRow(5, 3));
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
        EXPECT_EQ(picture.pixelColor(0, picture.height() - 1), QColor(Qt::blue)) << "the first row is the bottom one";
        EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), QColor(Qt::red)) << "blue, green, red order";
    }
    EXPECT_EQ(pictures[1].size(), QSize(5, 3));
    splash.Hide();
    EXPECT_FALSE(splash.Window()->isVisible());
}

TEST(QtSplashScreenTest, APictureShorterThanItsSizeIsRefused) {
    TQtSplashScreen splash("Brelt designer");
    TSplashPicture picture = BlueBottomRow(5, 3);
    picture.Pixels.pop_back(); // the padding of the last row is part of the size
    EXPECT_THROW(splash.AddEntry("Short", picture), EConvertError);
    EXPECT_THROW(splash.AddEntry("Empty", TSplashPicture{}), EConvertError);
    EXPECT_EQ(splash.EntryCount(), 0);
}

} // namespace
