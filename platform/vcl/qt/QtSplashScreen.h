#pragma once
// The host's splash screen while packages load: a frameless window with a title and one row
// per entry a package added, its picture beside its caption. Pictures come as the
// environment's bitmaps hold them: 24 bits a pixel in blue, green, red order, the bottom row
// first, each row padded to a multiple of four bytes. AddEntry raises EConvertError for a
// picture whose pixels are fewer than its size needs. Includes no Qt header.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QWidget;

struct TSplashPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

class TQtSplashScreen {
public:
    explicit TQtSplashScreen(const std::string& title);
    ~TQtSplashScreen();
    TQtSplashScreen(const TQtSplashScreen&) = delete;
    TQtSplashScreen& operator=(const TQtSplashScreen&) = delete;

    void AddEntry(const std::string& caption, const TSplashPicture& picture);
    int EntryCount() const;
    // Shows the window and lets Qt paint it before the caller goes on loading.
    void Show();
    void Hide();
    QWidget* Window() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
