/*
 * Builds QFonts from the model's fonts and, in a separate step, loads the Tahoma-metric files that
 * make that family known to Qt.
 */
#include "platform/vcl/qt/QtFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>

namespace {

// Where Debian's fonts-wine puts its Tahoma-metric faces.
const char* const DesignFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

} // namespace

bool RegisterDesignFonts() {
    static const bool available = [] {
        for (const char* file : DesignFontFiles)
            QFontDatabase::addApplicationFont(QString::fromUtf8(file)); // -1 for a missing file
        return QFontDatabase::hasFamily(QStringLiteral("Tahoma"));
    }();
    return available;
}

QFont ToQFont(const TFont& font) {
    const QString family = QString::fromStdString(font.Name());
    // The family is looked up at each call, so a Tahoma font made before RegisterDesignFonts has
    // run may fall back to the application's font.
    QFont result = QFontDatabase::hasFamily(family) ? QFont(family) : QApplication::font();
    const int height = font.Height() < 0 ? -font.Height() : font.Height();
    // Height 0 keeps the QFont's own size; -11 and 11 both give 11 pixels.
    if (height > 0)
        result.setPixelSize(height);
    const TFontStyles style = font.Style();
    result.setBold(style.Contains(fsBold));
    result.setItalic(style.Contains(fsItalic));
    result.setUnderline(style.Contains(fsUnderline));
    result.setStrikeOut(style.Contains(fsStrikeOut));
    return result;
}
