#pragma once
// The host's splash screen while packages load and a module opens: a frameless window with a
// title and one row per entry a package added, its picture beside its caption. Pictures are
// the platform's decoded bitmaps (TBitmapImage), as the splash service keeps them. AddEntry
// raises EConvertError for a picture without size or with fewer pixels than its size needs.
// Show puts the window up once its entries are in: at its final size, in the middle of the
// screen, painted whole before it returns; it then stays until another window of the program
// is shown (the first dialog), or Hide. Includes no Qt header.
#include "platform/vcl/Bitmap.h"

#include <memory>
#include <string>

class QWidget;

class TQtSplashScreen {
public:
    explicit TQtSplashScreen(const std::string& title);
    ~TQtSplashScreen();
    TQtSplashScreen(const TQtSplashScreen&) = delete;
    TQtSplashScreen& operator=(const TQtSplashScreen&) = delete;

    void AddEntry(const std::string& caption, const TBitmapImage& picture);
    int EntryCount() const;
    void Show();
    void Hide();
    QWidget* Window() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
