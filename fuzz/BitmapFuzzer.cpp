// The bitmap reader on any bytes, as the splash entry reads a module's bitmap resource. Its
// outcomes are a picture or an EInvalidGraphic; any other exception escapes and counts as a
// finding. A picture has the size its header gave, within the bounds, and its top-left pixel is
// the first pixel of the last row in the data (the bottom row comes first).
#include "fuzz/FuzzCheck.h"
#include "platform/vcl/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TBitmapImage image;
    try {
        image = ReadDeviceIndependentBitmap(bytes, "fuzz(VEXASPLASH)");
    } catch (const EInvalidGraphic&) {
        return 0;
    }
    FuzzCheck(image.Width >= 1 && image.Width <= MaxBitmapDimension, "the width within the bounds");
    FuzzCheck(image.Height >= 1 && image.Height <= MaxBitmapDimension, "the height within the bounds");
    const std::size_t w = static_cast<std::size_t>(image.Width);
    const std::size_t h = static_cast<std::size_t>(image.Height);
    FuzzCheck(image.Pixels.size() == w * h * 3, "three bytes a pixel, rows not padded");
    const std::size_t stride = (w * 3 + 3) / 4 * 4;
    FuzzCheck(size == 40 + stride * h, "the data holds exactly the rows the header gives");
    const std::size_t lastRow = 40 + (h - 1) * stride;
    FuzzCheck(image.Pixels[0] == data[lastRow + 2] && image.Pixels[1] == data[lastRow + 1] &&
                  image.Pixels[2] == data[lastRow],
              "the top-left pixel is the last row's first, blue green red");
    return 0;
}
