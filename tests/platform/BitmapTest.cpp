/*
 * Builds small 24-bit bitmaps byte by byte and checks what the reader makes of them: the order of
 * rows and colours, and the exact message for each header or size it refuses. The tests start from
 * one valid header and mostly change a single field, so the expected reason is the only one that
 * applies. The fixture at the end registers the same kind of bytes as resources of the test's own
 * module and loads them by name through TBitmap. Its strings hold the bytes that the registered
 * table points to, so they must stay unchanged until the module is unregistered.
 */
#include "platform/vcl/Bitmap.h"
#include "platform/rtl/ModuleList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The defaults describe a valid uncompressed picture of 3 by 2 pixels, so a test sets just the
// field it is about.
struct THeader {
    std::uint32_t Size = 40;
    std::int32_t Width = 3;
    std::int32_t Height = 2;
    std::uint16_t Planes = 1;
    std::uint16_t BitCount = 24;
    std::uint32_t Compression = 0;
    std::uint32_t SizeImage = 0;
    std::uint32_t ColorsUsed = 0;
};

// Writes the low byte first, as the format wants. A negative width or height arrives converted to
// unsigned and keeps its two's complement bytes.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A bitmap with that header and pixelBytes bytes of pixels, each pixel byte its own index.
std::string Dib(const THeader& h, std::size_t pixelBytes) {
    // The fields must be written in this order and at these widths. They come to 40 bytes whatever
    // h.Size says, so a case with another Size changes the number in the header but not the
    // header's real length.
    std::string out;
    Put(out, h.Size, 4);
    Put(out, static_cast<std::uint32_t>(h.Width), 4);
    Put(out, static_cast<std::uint32_t>(h.Height), 4);
    Put(out, h.Planes, 2);
    Put(out, h.BitCount, 2);
    Put(out, h.Compression, 4);
    Put(out, h.SizeImage, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, h.ColorsUsed, 4);
    Put(out, 0, 4);
    for (std::size_t i = 0; i < pixelBytes; ++i)
        out += static_cast<char>(i & 0xFF);
    return out;
}

// 3 x 2 pixels at 24 bits: rows of 9 bytes padded to 12.
constexpr std::size_t SmallPixels = 24;

// Returns the message so that a case can compare it whole. The text for a successful read matches
// no expected message, so a bitmap accepted by mistake shows up as a difference.
std::string ErrorOf(const std::string& bytes) {
    try {
        ReadDeviceIndependentBitmap(bytes, "pic");
    } catch (const EInvalidGraphic& e) {
        return e.Message;
    }
    return "(read)";
}

} // namespace

TEST(Bitmap, ReadsRowsBottomFirstAndColoursFromBlueGreenRed) {
    TBitmapImage image = ReadDeviceIndependentBitmap(Dib({}, SmallPixels), "pic");
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.PixelFormat, pf24bit);
    ASSERT_EQ(image.Pixels.size(), 18u) << "3 bytes per pixel, rows not padded";
    // The file's first row (bytes 0..8, padding 9..11) is the picture's bottom row.
    EXPECT_EQ(image.PixelColor(0, 1), 0x000102) << "blue 0, green 1, red 2 as $00BBGGRR";
    EXPECT_EQ(image.PixelColor(2, 1), 0x060708);
    EXPECT_EQ(image.PixelColor(0, 0), 0x0C0D0E) << "the second row starts after the padding, at byte 12";
    // In memory the top row comes first and red comes before blue, both the reverse of the file:
    // bytes 12, 13, 14 become 14, 13, 12.
    EXPECT_EQ((std::vector<std::uint8_t>(image.Pixels.begin(), image.Pixels.begin() + 3)),
              (std::vector<std::uint8_t>{14, 13, 12}))
        << "the top left pixel, red first";
}

// The exact size counts the padding: two rows of 12 are 24, not the 18 bytes of colour. Zero is
// allowed for an uncompressed bitmap.
TEST(Bitmap, AcceptsTheImageSizeZeroOrExact) {
    THeader exact;
    exact.SizeImage = SmallPixels;
    EXPECT_NO_THROW(ReadDeviceIndependentBitmap(Dib(exact, SmallPixels), "pic"));
    EXPECT_NO_THROW(ReadDeviceIndependentBitmap(Dib({}, SmallPixels), "pic"));
}

TEST(Bitmap, RejectsEveryOtherKindOfHeaderAndSizeWithItsReason) {
    struct Case {
        const char* name;
        THeader header;
        std::size_t pixels;
        std::string message;
    };
    // Applies one change to a fresh valid header, so no case sees another's change.
    const auto with = [](auto change) {
        THeader h;
        change(h);
        return h;
    };
    // The sizes come from rows padded to a multiple of four: 3 pixels of 3 bytes are 9, padded to
    // 12, times 2 rows is 24. Both a byte too few and a byte too many are refused, and a negative
    // height is an error instead of a picture stored top row first.
    const Case cases[] = {
        {"core header", with([](THeader& h) { h.Size = 12; }), SmallPixels,
         "pic: header size 12, expected 40 (BITMAPINFOHEADER)"},
        {"V5 header", with([](THeader& h) { h.Size = 124; }), SmallPixels,
         "pic: header size 124, expected 40 (BITMAPINFOHEADER)"},
        {"zero width", with([](THeader& h) { h.Width = 0; }), SmallPixels, "pic: width 0, expected 1 to 4096"},
        {"negative width", with([](THeader& h) { h.Width = -3; }), SmallPixels, "pic: width -3, expected 1 to 4096"},
        {"huge width", with([](THeader& h) { h.Width = 4097; }), SmallPixels, "pic: width 4097, expected 1 to 4096"},
        {"top-down", with([](THeader& h) { h.Height = -2; }), SmallPixels,
         "pic: height -2, expected 1 to 4096 (bottom row first)"},
        {"most negative height", with([](THeader& h) { h.Height = INT32_MIN; }), SmallPixels,
         "pic: height -2147483648, expected 1 to 4096 (bottom row first)"},
        {"two planes", with([](THeader& h) { h.Planes = 2; }), SmallPixels, "pic: 2 planes, expected 1"},
        {"8 bits", with([](THeader& h) { h.BitCount = 8; }), SmallPixels,
         "pic: 8 bits per pixel; only 24 are supported"},
        {"32 bits", with([](THeader& h) { h.BitCount = 32; }), SmallPixels,
         "pic: 32 bits per pixel; only 24 are supported"},
        {"run-length", with([](THeader& h) { h.Compression = 1; }), SmallPixels,
         "pic: compression 1; only uncompressed (BI_RGB) bitmaps are supported"},
        {"colour table", with([](THeader& h) { h.ColorsUsed = 2; }), SmallPixels,
         "pic: a colour table of 2 entries; a 24-bit bitmap has none"},
        {"image size disagrees", with([](THeader& h) { h.SizeImage = 18; }), SmallPixels,
         "pic: image size 18 in the header, expected 24"},
        {"rows without padding", {}, 18, "pic: 18 bytes of pixels, expected 24 (2 rows of 12)"},
        {"a byte too many", {}, 25, "pic: 25 bytes of pixels, expected 24 (2 rows of 12)"},
        {"no pixels", {}, 0, "pic: 0 bytes of pixels, expected 24 (2 rows of 12)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(Dib(c.header, c.pixels)), c.message) << c.name;
    EXPECT_EQ(ErrorOf(""), "pic: 0 bytes, too few for a 40-byte BITMAPINFOHEADER");
    // One byte short of a full header, the closest length that still has to fail.
    EXPECT_EQ(ErrorOf(Dib({}, 0).substr(0, 39)), "pic: 39 bytes, too few for a 40-byte BITMAPINFOHEADER");
}

TEST(Bitmap, TheLargestBitmapNeedsItsFullPixelData) {
    THeader big;
    // 4096 pixels of 3 bytes make rows of 12288, already a multiple of four, and 4096 such rows
    // make 50331648 bytes. Both dimensions are at the limit and pass, so the error is about the 16
    // bytes of pixels.
    big.Width = MaxBitmapDimension;
    big.Height = MaxBitmapDimension;
    EXPECT_EQ(ErrorOf(Dib(big, 16)), "pic: 16 bytes of pixels, expected 50331648 (4096 rows of 12288)")
        << "the header alone allocates nothing";
}

class BitmapResources : public ::testing::Test {
protected:
    void SetUp() override {
        // Both strings must be filled before the table is, since the entries take their data
        // pointers and sizes.
        Good = Dib({}, SmallPixels);
        Bad = Dib({}, 5);
        Table[0] = {"SMALL", RT_BITMAP, reinterpret_cast<const unsigned char*>(Good.data()), Good.size()};
        Table[1] = {"BROKEN", RT_BITMAP, reinterpret_cast<const unsigned char*>(Bad.data()), Bad.size()};
        // The same good bytes under another resource type, so a failed lookup of DATA can only
        // come from its type.
        Table[2] = {"DATA", RT_RCDATA, reinterpret_cast<const unsigned char*>(Good.data()), Good.size()};
        // The registration gets no count, so an entry of nulls marks the end of the table.
        Table[3] = {nullptr, nullptr, nullptr, 0};
        RegisterModule(Module(), Table);
    }
    // Runs before the fixture's strings are destroyed, so the module does not keep a table that
    // points to freed bytes.
    void TearDown() override { UnregisterModule(Module()); }

    // Uses the address of this very function to find the module that the tests are built into.
    static HINSTANCE Module() { return FindHInstance(reinterpret_cast<const void*>(&Module)); }

    std::string Good;
    std::string Bad;
    TResourceEntry Table[4];
};

TEST_F(BitmapResources, LoadFromResourceNameGivesAHandleToThePicture) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Handle(), nullptr);
    // The table has the name as SMALL, so the lookup ignores case.
    bitmap.LoadFromResourceName(Module(), "small");
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    ASSERT_NE(bitmap.Handle(), nullptr);
    EXPECT_EQ(bitmap.Handle()->PixelColor(0, 1), 0x000102);
}

TEST_F(BitmapResources, AMissingResourceRaisesEResNotFoundAndKeepsThePicture) {
    TBitmap bitmap;
    bitmap.LoadFromResourceName(Module(), "SMALL");
    // Comparing the handle after the failed load shows that the picture was not replaced, not even
    // by an equal one.
    HBITMAP before = bitmap.Handle();
    try {
        bitmap.LoadFromResourceName(Module(), "DATA");
        FAIL() << "DATA is no bitmap resource";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message, "Bitmap resource DATA not found in module " + GetModuleName(Module()));
    }
    EXPECT_EQ(bitmap.Handle(), before);
}

TEST_F(BitmapResources, AMalformedResourceRaisesEInvalidGraphicNamingResourceAndModule) {
    TBitmap bitmap;
    try {
        bitmap.LoadFromResourceName(Module(), "BROKEN");
        FAIL() << "five bytes of pixels are too few";
    } catch (const EInvalidGraphic& e) {
        // The resource and the module take the place of the name "pic" that the direct calls pass;
        // the reason after the colon is the reader's own.
        EXPECT_EQ(e.Message, "Bitmap resource BROKEN of module " + GetModuleName(Module()) +
                                 ": 5 bytes of pixels, expected 24 (2 rows of 12)");
    }
    EXPECT_TRUE(bitmap.Empty());
}
