/*
 * Shows a frameless window built on a vertical layout: the heading first, then a row of picture
 * and caption for each AddEntry. Show sizes, centres and paints it, and installs an
 * application-wide event filter that hides it when another window opens. The filter is taken out
 * again by that window, by Hide or by the destructor. A QApplication must exist before an object
 * is made, since its parts are widgets.
 */
#include "platform/vcl/qt/QtSplashScreen.h"

#include "platform/rtl/Exception.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

QImage ToImage(const TBitmapImage& picture) {
    if (picture.Width <= 0 || picture.Height <= 0)
        throw EConvertError("A splash picture must have a size (" + std::to_string(picture.Width) + " x " +
                            std::to_string(picture.Height) + ")");
    // Widened before multiplying, so that large sizes do not overflow int: 24 x 24 pixels need 24
    // * 24 * 3 = 1728 bytes. A longer buffer is accepted and its tail is not read.
    const std::size_t needed = static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 3;
    if (picture.Pixels.size() < needed)
        throw EConvertError("A splash picture of " + std::to_string(picture.Width) + " x " +
                            std::to_string(picture.Height) + " pixels needs " + std::to_string(needed) +
                            " bytes, not " + std::to_string(picture.Pixels.size()));
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            // Rows follow each other without padding, three bytes a pixel with red first: pixel
            // (2, 1) of a picture 10 wide starts at byte 3 * (1 * 10 + 2) = 36.
            const std::uint8_t* pixel =
                picture.Pixels.data() + 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width) +
                                             static_cast<std::size_t>(x));
            image.setPixel(x, y, qRgb(pixel[0], pixel[1], pixel[2]));
        }
    return image;
}

// Hides the splash screen as soon as another window of the program (a dialog, a message box)
// is shown: until then a person sees that the program is on its way.
class TOtherWindowWatch : public QObject {
public:
    explicit TOtherWindowWatch(QWidget& splash) : FSplash(splash) {}

protected:
    // Installed on the application, it sees the events of all its objects; it returns false on
    // each path so that none is swallowed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !FSplash.isVisible())
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget == &FSplash || !widget->isWindow())
            return false;
        const Qt::WindowType type = widget->windowType();
        // Tool tips and popups have other window types and leave the splash screen up.
        if (type == Qt::Window || type == Qt::Dialog) {
            QApplication::instance()->removeEventFilter(this);
            FSplash.hide();
        }
        return false;
    }

private:
    QWidget& FSplash;
};

} // namespace

struct TQtSplashScreen::TImpl {
    // Must stay the first member: Rows and Watch are built on it, and members are destroyed in
    // reverse order.
    QWidget Window{nullptr, Qt::SplashScreen | Qt::FramelessWindowHint};
    QVBoxLayout* Rows = new QVBoxLayout(&Window);
    int Entries = 0;
    TOtherWindowWatch Watch{Window};
};

TQtSplashScreen::TQtSplashScreen(const std::string& title) : F(std::make_unique<TImpl>()) {
    F->Window.setWindowTitle(QString::fromStdString(title));
    F->Window.setAutoFillBackground(true);
    auto* heading = new QLabel(QString::fromStdString(title), &F->Window);
    QFont font = heading->font();
    font.setBold(true);
    // A font sized in points reports a pixel size of -1 and gets 18. Otherwise it grows by half in
    // whole pixels: 12 becomes 18, 11 becomes 16.
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 3 / 2 : 18);
    heading->setFont(font);
    F->Rows->addWidget(heading);
}

TQtSplashScreen::~TQtSplashScreen() {
    if (QApplication::instance() != nullptr)
        QApplication::instance()->removeEventFilter(&F->Watch);
}

void TQtSplashScreen::AddEntry(const std::string& caption, const TBitmapImage& picture) {
    // Converted before any widget is made, so a picture that raises leaves the window and the
    // count as they were.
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
}

int TQtSplashScreen::EntryCount() const { return F->Entries; }

void TQtSplashScreen::Show() {
    QWidget& window = F->Window;
    // Its final size first, and the middle of the screen at that size: a window that grows
    // once shown stands off centre and comes up half painted.
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(0, 0), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    // The splash screen's own Show event passes through the filter too, which is why the filter
    // compares each widget with it.
    QApplication::instance()->installEventFilter(&F->Watch);
    window.show();
    window.raise();
    // Painted whole before the caller goes on: the window system shows it, then Qt paints it.
    QElapsedTimer waited;
    waited.start();
    // Waits at most two seconds, in turns of up to 20 milliseconds, so a window system that never
    // exposes the window cannot hang the program.
    while (window.windowHandle() != nullptr && !window.windowHandle()->isExposed() && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    window.repaint();
    QApplication::processEvents();
}

void TQtSplashScreen::Hide() {
    QApplication::instance()->removeEventFilter(&F->Watch);
    F->Window.hide();
}

QWidget* TQtSplashScreen::Window() const { return &F->Window; }
