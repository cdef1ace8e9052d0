#pragma once
// A picture read from a module's resources, as the splash entry needs one. The reader takes a
// Windows device-independent bitmap in its resource form (RT_BITMAP: a 40-byte
// BITMAPINFOHEADER and then the pixels, without the file header) and supports one kind of it:
// 24 bits per pixel, uncompressed (BI_RGB), no colour table, bottom row first (a positive
// height), each row padded to a multiple of 4 bytes, from 1 to MaxBitmapDimension pixels each
// way. Every other header, and pixel data of another size than the header implies, raises
// EInvalidGraphic. It is a pure function of the bytes and safe on any of them.
#include "platform/rtl/Resources.h"
#include "platform/vcl/Color.h"
#include "platform/vcl/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A picture that cannot be read: a malformed or unsupported bitmap.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

inline constexpr int MaxBitmapDimension = 4096;

// A decoded picture: top row first, 3 bytes per pixel (red, green, blue), rows not padded.
struct TBitmapImage {
    int Width = 0;
    int Height = 0;
    TPixelFormat PixelFormat = pf24bit;
    std::vector<std::uint8_t> Pixels;

    // The colour of pixel (x, y), (0, 0) at the top left.
    TColor PixelColor(int x, int y) const;
};

// A handle to a loaded picture: valid while the bitmap that gives it holds that picture.
using HBITMAP = const TBitmapImage*;

// Decodes a device-independent bitmap; raises EInvalidGraphic "<source>: <problem>".
TBitmapImage ReadDeviceIndependentBitmap(std::string_view bytes, const std::string& source);

// A bitmap: a picture the host decodes (a splash entry's), or a glyph a module holds as its
// Data (TGraphic).
class TBitmap : public TGraphic {
    BRELT_CLASS(TBitmap)

    TBitmap() = default;

    // Replaces the picture by the RT_BITMAP resource of that name in that module. Raises
    // EResNotFound when the module holds none and EInvalidGraphic when it cannot be read, both
    // naming the resource and the module; the bitmap then keeps the picture it had.
    void LoadFromResourceName(HINSTANCE instance, const std::string& resName);

    // The loaded picture, or null while the bitmap is empty.
    HBITMAP Handle() const { return FImage.get(); }
    bool Empty() const { return FImage == nullptr; }
    int Width() const { return FImage ? FImage->Width : 0; }
    int Height() const { return FImage ? FImage->Height : 0; }
    TPixelFormat PixelFormat() const { return FImage ? FImage->PixelFormat : pfDevice; }

private:
    std::unique_ptr<TBitmapImage> FImage;
};
