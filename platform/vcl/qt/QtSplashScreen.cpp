#include "platform/vcl/qt/QtSplashScreen.h"

#include "platform/rtl/Exception.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QImage ToImage(const TBitmapImage& picture) {
    if (picture.Width <= 0 || picture.Height <= 0)
        throw EConvertError("A splash picture must have a size (" + std::to_string(picture.Width) + " x " +
                            std::to_string(picture.Height) + ")");
    const std::size_t needed = static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 3;
    if (picture.Pixels.size() < needed)
        throw EConvertError("A splash picture of " + std::to_string(picture.Width) + " x " +
                            std::to_string(picture.Height) + " pixels needs " + std::to_string(needed) +
                            " bytes, not " + std::to_string(picture.Pixels.size()));
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint8_t* pixel =
                picture.Pixels.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                                             static_cast<std::size_t>(x));
            image.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
    return image;
}

} // namespace

struct TQtSplashScreen::TImpl {
    QWidget Window{nullptr, Qt::SplashScreen | Qt::FramelessWindowHint};
    QVBoxLayout* Rows = new QVBoxLayout(&Window);
    int Entries = 0;
};

TQtSplashScreen::TQtSplashScreen(const std::string& title) : F(std::make_unique<TImpl>()) {
    F->Window.setWindowTitle(QString::fromStdString(title));
    F->Window.setAutoFillBackground(true);
    auto* heading = new QLabel(QString::fromStdString(title), &F->Window);
    QFont font = heading->font();
    font.setBold(true);
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 3 / 2 : 18);
    heading->setFont(font);
    F->Rows->addWidget(heading);
}

TQtSplashScreen::~TQtSplashScreen() = default;

void TQtSplashScreen::AddEntry(const std::string& caption, const TBitmapImage& picture) {
    QImage image = ToImage(picture);
    auto* row = new QHBoxLayout;
    auto* pictureLabel = new QLabel(&F->Window);
    pictureLabel->setPixmap(QPixmap::fromImage(image));
    pictureLabel->setFixedSize(image.size());
    auto* captionLabel = new QLabel(QString::fromStdString(caption), &F->Window);
    captionLabel->setTextFormat(Qt::PlainText);
    row->addWidget(pictureLabel);
    row->addWidget(captionLabel, 1);
    F->Rows->addLayout(row);
    ++F->Entries;
    F->Window.adjustSize();
}

int TQtSplashScreen::EntryCount() const { return F->Entries; }

void TQtSplashScreen::Show() {
    F->Window.adjustSize();
    F->Window.show();
    F->Window.raise();
    QApplication::processEvents();
}

void TQtSplashScreen::Hide() { F->Window.hide(); }

QWidget* TQtSplashScreen::Window() const { return &F->Window; }
