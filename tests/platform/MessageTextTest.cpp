// Text from outside made fit for messages and JSON: valid UTF-8 stays, every other byte is
// decoded as Windows-1252, and a message is one short line.
#include "platform/rtl/MessageText.h"

#include <gtest/gtest.h>

// Checks the text functions by comparing exact bytes. The table runs each input through ValidUtf8
// and IsValidUtf8 together; the second test covers QuotedForMessage and OneLineMessage, which also
// flatten line breaks and cut long text. A malformed sequence is decoded byte by byte: E2 82
// becomes two characters, C3 A2 and E2 80 9A.
TEST(MessageText, BytesThatAreNotUtf8AreDecodedAsWindows1252) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::string Utf8;
    };
    const TCase cases[] = {
        {"ASCII", "abc", "abc"},
        {"valid UTF-8 stays", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a Latin-1 letter", "caf\xE9", "caf\xC3\xA9"},
        {"the euro sign and quotes of 0x80-0x9F", "\x80\x93\x94", "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D"},
        {"an unassigned byte is its control character", "\x81", "\xC2\x81"},
        {"a cut sequence", "\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ValidUtf8(c.Bytes), c.Utf8) << c.Name;
        EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.Bytes))) << c.Name;
        // Ties the two functions together: input counts as valid exactly when ValidUtf8 hands it
        // back unchanged.
        EXPECT_EQ(IsValidUtf8(c.Bytes), c.Bytes == c.Utf8) << c.Name;
    }
}

TEST(MessageText, AMessageIsOneShortLine) {
    EXPECT_EQ(QuotedForMessage("wiggle"), "'wiggle'");
    EXPECT_EQ(QuotedForMessage(std::string(1000, 'w'), 8), "'wwwwwwww...'");
    // The limit of 3 bytes falls inside the second two-byte character, so only the first is kept.
    EXPECT_EQ(QuotedForMessage("\xC3\xA9\xC3\xA9\xC3\xA9", 3), "'\xC3\xA9...'") << "cut where a character begins";
    EXPECT_EQ(QuotedForMessage("a\nb\x01"), "'a b#1'");
    // CR LF makes one blank, not two, and the final line feed leaves a trailing one.
    EXPECT_EQ(OneLineMessage("first line\r\nsecond\tline\rthird\n"), "first line second line third ");
    EXPECT_EQ(OneLineMessage(std::string(5000, 'x'), 10), "xxxxxxxxxx...");
    // The literal is split because the d after \xF6 would be read as another hex digit.
    EXPECT_EQ(OneLineMessage("M\xF6"
                             "dul.dfm: bad"),
              "M\xC3\xB6"
              "dul.dfm: bad");
}
