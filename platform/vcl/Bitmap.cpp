/*
 * Decodes a 24-bit bitmap resource into a tightly packed RGB buffer and keeps it as the picture of
 * a TBitmap. LoadFromResourceName finds the resource and passes its bytes to
 * ReadDeviceIndependentBitmap, which checks the header fields it reads and the exact byte count
 * before it allocates or copies. The copy turns the rows the right way up and swaps blue and red,
 * the layout PixelColor relies on.
 */
#include "platform/vcl/Bitmap.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/rtl/ModuleList.h"

#include <cstddef>

BRELT_DEFINE_CLASS(TBitmap, TGraphic, builder.Creatable())

namespace {

constexpr std::size_t InfoHeaderSize = 40;

// Builds the value from little-endian bytes whatever the host's byte order. The caller must know
// that at + 3 lies inside the view, since operator[] does not check. Going through unsigned char
// keeps a byte of 0x80 or more from being sign-extended over the higher bits.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::int32_t I32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

} // namespace

TColor TBitmapImage::PixelColor(int x, int y) const {
    // x must be below Width: in a picture 10 wide, (2, 1) starts at (10 + 2) * 3 = 36, but (10, 0)
    // would give 30, the start of pixel (0, 1). Only an offset past the whole buffer makes at()
    // throw.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 3;
    // Red lands in the low byte, as TColor has it: the bytes 255, 0, 0 give 0x0000FF, clRed.
    return static_cast<TColor>(Pixels.at(at) | Pixels.at(at + 1) << 8 | Pixels.at(at + 2) << 16);
}

TBitmapImage ReadDeviceIndependentBitmap(std::string_view bytes, const std::string& source) {
    const auto fail = [&](const std::string& problem) { throw EInvalidGraphic(source + ": " + problem); };
    // Must come before the field reads, which do not check bounds, and it keeps the subtraction of
    // InfoHeaderSize further down from wrapping.
    if (bytes.size() < InfoHeaderSize)
        fail(std::to_string(bytes.size()) + " bytes, too few for a 40-byte BITMAPINFOHEADER");
    const std::uint32_t headerSize = U32(bytes, 0);
    const std::int32_t width = I32(bytes, 4);
    const std::int32_t height = I32(bytes, 8);
    const std::uint16_t planes = U16(bytes, 12);
    const std::uint16_t bitCount = U16(bytes, 14);
    const std::uint32_t compression = U32(bytes, 16);
    const std::uint32_t sizeImage = U32(bytes, 20);
    const std::uint32_t colorsUsed = U32(bytes, 32);
    if (headerSize != InfoHeaderSize)
        fail("header size " + std::to_string(headerSize) + ", expected 40 (BITMAPINFOHEADER)");
    if (width <= 0 || width > MaxBitmapDimension)
        fail("width " + std::to_string(width) + ", expected 1 to " + std::to_string(MaxBitmapDimension));
    if (height <= 0 || height > MaxBitmapDimension)
        fail("height " + std::to_string(height) + ", expected 1 to " + std::to_string(MaxBitmapDimension) +
             " (bottom row first)");
    if (planes != 1)
        fail(std::to_string(planes) + " planes, expected 1");
    if (bitCount != 24)
        fail(std::to_string(bitCount) + " bits per pixel; only 24 are supported");
    if (compression != 0)
        fail("compression " + std::to_string(compression) + "; only uncompressed (BI_RGB) bitmaps are supported");
    if (colorsUsed != 0)
        fail("a colour table of " + std::to_string(colorsUsed) + " entries; a 24-bit bitmap has none");
    // Both dimensions are at most 4096, so none of this overflows.
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    // Rounds the row up to a multiple of 4 bytes: width 5 needs 15 and gets 16, width 4 needs 12
    // and stays at 12.
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    const std::size_t pixelBytes = stride * h;
    // Zero is accepted because an uncompressed bitmap may leave this field unset.
    if (sizeImage != 0 && sizeImage != pixelBytes)
        fail("image size " + std::to_string(sizeImage) + " in the header, expected " + std::to_string(pixelBytes));
    // This equality is what keeps the unchecked reads of the copy loop inside the view.
    if (bytes.size() - InfoHeaderSize != pixelBytes)
        fail(std::to_string(bytes.size() - InfoHeaderSize) + " bytes of pixels, expected " +
             std::to_string(pixelBytes) + " (" + std::to_string(h) + " rows of " + std::to_string(stride) + ")");

    TBitmapImage image;
    image.Width = width;
    image.Height = height;
    image.PixelFormat = pf24bit;
    image.Pixels.resize(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // With 3 rows, y = 0 reads from 40 + 2 * stride, the last row stored.
        const std::size_t row = InfoHeaderSize + (h - 1 - y) * stride; // the bottom row comes first
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t from = row + x * 3;
            std::uint8_t* to = &image.Pixels[(y * w + x) * 3];
            // The resource stores blue, green, red; the image wants red first.
            to[0] = static_cast<std::uint8_t>(bytes[from + 2]);
            to[1] = static_cast<std::uint8_t>(bytes[from + 1]);
            to[2] = static_cast<std::uint8_t>(bytes[from]);
        }
    }
    return image;
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& resName) {
    std::optional<TResourceView> resource = FindResource(instance, resName, RT_BITMAP);
    if (!resource)
        throw EResNotFound("Bitmap resource " + resName + " not found in module " + GetModuleName(instance));
    // FImage is replaced only after decoding has returned, so an exception leaves the old picture.
    // Success destroys it, and with it what an earlier Handle() pointed to.
    FImage = std::make_unique<TBitmapImage>(ReadDeviceIndependentBitmap(
        resource->Bytes(), "Bitmap resource " + resName + " of module " + GetModuleName(instance)));
}
