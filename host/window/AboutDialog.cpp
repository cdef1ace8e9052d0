/*
 * Builds the whole dialog in its constructor: a title, one row per splash entry, a table of
 * packages and an OK button. The splash entries come from the host's packages object, while the
 * table is filled from the global list of loaded packages. Both are read once, so a package loaded
 * later does not appear in an open dialog.
 */
#include "host/window/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Copies pixel by pixel because the two sides order the color bytes differently.
QImage ToImage(const TBitmapImage& picture) {
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const TColor color = picture.PixelColor(x, y);
            // TColor keeps red in its lowest byte, while qRgb takes red first: 0x00FF8000 gives
            // red 0, green 128, blue 255. The top byte is dropped.
            image.setPixel(x, y, qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
        }
    return image;
}

} // namespace

TAboutDialog::TAboutDialog(const THostPackages& packages, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Brelt designer"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Brelt designer</b>"));
    layout->addWidget(title);
    for (const TSplashEntry& entry : packages.Splash().Entries()) {
        auto* row = new QHBoxLayout;
        auto* picture = new QLabel;
        picture->setObjectName(QStringLiteral("SplashPicture"));
        // An entry with an empty picture gets no pixmap, but its label keeps the fixed size below,
        // so the captions stay aligned.
        if (entry.Picture.Width > 0 && entry.Picture.Height > 0)
            picture->setPixmap(QPixmap::fromImage(ToImage(entry.Picture)));
        picture->setFixedSize(48, 48);
        auto* caption = new QLabel(QString::fromStdString(entry.Caption));
        caption->setObjectName(QStringLiteral("SplashCaption"));
        row->addWidget(picture);
        row->addWidget(caption, 1);
        layout->addLayout(row);
    }
    // The dialog is made the model's parent because setModel does not take ownership. The widgets
    // need no explicit parent: the layout gives them to the dialog.
    auto* model = new QStandardItemModel(this);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Package"), QStringLiteral("Description"), QStringLiteral("Version")});
    // A package without version information shows an empty cell.
    for (const TLoadedPackage* package : LoadedPackages())
        model->appendRow(
            {new QStandardItem(QString::fromStdString(std::filesystem::path(package->FileName).filename().string())),
             new QStandardItem(QString::fromStdString(package->Description)),
             new QStandardItem(
                 QString::fromStdString(package->Version ? package->Version->FileVersion.ToString() : std::string()))});
    auto* list = new QTreeView;
    list->setObjectName(QStringLiteral("Packages"));
    list->setRootIsDecorated(false);
    list->setModel(model);
    list->header()->resizeSection(0, 200);
    list->header()->resizeSection(1, 260);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(600, 320);
}
