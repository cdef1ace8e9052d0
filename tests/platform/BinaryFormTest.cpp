// Reading and writing binary form files: every value type and object flag, the resource
// header, damaged and cut-off files, and the text layout a conversion writes.
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/forms/FormWriter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads in binary mode so that no byte is translated on the way in. A file that can't be opened
// gives an empty string rather than an error, which is why a test should check the result before
// it relies on it.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(BRELT_SOURCE_DIR) + "/tests/platform/fixtures/binary/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Takes ints so that values such as 0xFE can stand in a braced list; the cast keeps the low eight
// bits. Zero bytes are kept, which a string literal without a length would cut at.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

// A short string as the stream stores it: one length byte, then the characters. The length has to
// fit that byte, so the text may be at most 255 bytes long; Short("") is a single zero byte and
// stands for an empty name.
std::string Short(const std::string& s) { return static_cast<char>(s.size()) + s; }

// A bare stream: a root TForm1 named Form1 holding one property P with the value's bytes.
std::string StreamWithValue(const std::string& valueBytes) {
    // The signature takes 4 bytes, the class name 7, the object name 6 and the property name 2, so
    // the value's type byte is at offset 19, which the expected offsets below count from. The
    // first closing zero ends the property list and the second ends the list of children.
    return "TPF0" + Short("TForm1") + Short("Form1") + Short("P") + valueBytes + Bytes({0, 0});
}

// The reference points into the tree, so the tree must outlive it. A temporary tree lasts to the
// end of the full expression, which is enough for a call nested inside an EXPECT. A root without
// properties makes at() throw.
const TFormValue& ValueOf(const TFormObject& root) { return root.Properties.at(0).Value; }
const TFormValue& ValueOf(const TFormTree& tree) { return ValueOf(tree.Root()); }

// One value in its binary form, type byte included, and the text it must print as.
struct TValueCase {
    const char* Name;
    std::string Bytes;
    const char* Text; // the value as WriteFormValueText prints it
};

} // namespace

// Compares through the text writer, so one table covers each kind of value without a separate
// accessor for it.
TEST(BinaryFormReader, ReadsEveryValueTypeAsItsTextReads) {
    // Numbers are little-endian. The currency bytes 08 E2 01 are 0x1E208 = 123400, a count of
    // ten-thousandths, hence 12.34. The extended has mantissa 0xC000000000000000 and exponent
    // 0x3FFF, hence 1.5. In the collection each 1 starts an item and a zero ends its properties;
    // the 2, 5 before the second start is an int8 giving the item its order [5], and the last zero
    // ends the collection.
    const std::vector<TValueCase> cases = {
        {"null", Bytes({0}), "Null"},
        {"list", Bytes({1, 2, 1, 6, 1, 'a', 0}), "(\n  1\n  'a')"},
        {"int8", Bytes({2, 0xFE}), "-2"},
        {"int16", Bytes({3, 0x00, 0x80}), "-32768"},
        {"int32", Bytes({4, 0x00, 0x00, 0x01, 0x00}), "65536"},
        {"extended", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}), "1.5"},
        {"extended too small for a double, as a text's", Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x80}), "-0.0"},
        {"string", Bytes({6, 2, 'h', 'i'}), "'hi'"},
        {"identifier", Bytes({7, 5, 'c', 'l', 'R', 'e', 'd'}), "clRed"},
        {"false", Bytes({8}), "False"},
        {"true", Bytes({9}), "True"},
        {"binary", Bytes({10, 2, 0, 0, 0, 0x0A, 0xFF}), "{\n  0AFF}"},
        {"set", Bytes({11, 6, 'a', 'k', 'L', 'e', 'f', 't', 0}), "[akLeft]"},
        {"long string", Bytes({12, 1, 0, 0, 0, 'x'}), "'x'"},
        {"nil", Bytes({13}), "nil"},
        {"collection", Bytes({14, 1, 3, 'T', 'a', 'g', 2, 1, 0, 2, 5, 1, 0, 0}),
         "<\n  item\n    Tag = 1\n  end\n  item [5]\n  end>"},
        {"single", Bytes({15, 0xCD, 0xCC, 0x8C, 0x3F}), "1.1s"},
        {"currency", Bytes({16, 0x08, 0xE2, 0x01, 0, 0, 0, 0, 0}), "12.34c"},
        {"date", Bytes({17, 0, 0, 0, 0, 0x10, 0xF9, 0xE5, 0x40}), "45000.5d"},
        {"wide string", Bytes({18, 2, 0, 0, 0, 0xE9, 0x00, 0xAC, 0x20}), "'\xC3\xA9\xE2\x82\xAC'"},
        {"int64", Bytes({19, 0, 0, 0, 0, 0, 1, 0, 0}), "1099511627776"},
        {"UTF-8 string", Bytes({20, 2, 0, 0, 0, 0xC3, 0xA9}), "'\xC3\xA9'"},
        {"double", Bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}), "1.5"},
        {"ANSI string as Windows-1252", Bytes({6, 3, 0x80, 0xE9, 0x81}), "'\xE2\x82\xAC\xC3\xA9\xC2\x81'"},
        {"lone surrogate", Bytes({18, 1, 0, 0, 0, 0x00, 0xD8}), "'\xEF\xBF\xBD'"},
    };
    for (const TValueCase& c : cases) {
        const TFormTree rootTree = ReadBinaryForm(StreamWithValue(c.Bytes), "case.dfm");
        const TFormObject& root = rootTree.Root();
        EXPECT_EQ(WriteFormValueText(ValueOf(root)), c.Text) << c.Name;
        // The span's length must equal the number of bytes in the case, so a reader that takes the
        // right value but stops early or late still fails here.
        EXPECT_EQ(ValueOf(root).Span.End - ValueOf(root).Span.Begin, c.Bytes.size())
            << c.Name << ": the span covers the type byte and the payload";
    }
}

// Type 21 is a double in one origin's streams and a counted UTF-16 string in the other's, and type
// 22 exists in Free Pascal's alone. With no origin given, the reader settles it by which reading
// fits the whole stream, and by the file name when both do.
TEST(BinaryFormReader, TypesTwentyOneAndTwentyTwoReadByTheStreamsOrigin) {
    const std::string asDouble = StreamWithValue(Bytes({21, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));
    // Read as a double, the value would end after the 'k' and its zero. The '!' is 0x21, so it
    // would then be the length of a 33-byte property name with three bytes left to fill it, and
    // that reading fails.
    const std::string asUnicode = StreamWithValue(Bytes({21, 3, 0, 0, 0, 'o', 0, 'k', 0, '!', 0}));
    const std::string qword = StreamWithValue(Bytes({22, 7, 0, 0, 0, 0, 0, 0, 0}));
    TBinaryFormLayout layout;

    // The layout is reused from call to call, so each check of Origin has to follow its own read
    // directly.
    EXPECT_EQ(WriteFormValueText(ValueOf(ReadBinaryForm(asDouble, "a.dfm", &layout))), "1.5");
    EXPECT_EQ(layout.Origin, TBinaryFormOrigin::Delphi);
    EXPECT_EQ(WriteFormValueText(ValueOf(ReadBinaryForm(asUnicode, "a.dfm", &layout))), "'ok!'")
        << "read as a double it leaves bytes over, so it came from Free Pascal";
    EXPECT_EQ(layout.Origin, TBinaryFormOrigin::FreePascal);
    EXPECT_EQ(WriteFormValueText(ValueOf(ReadBinaryForm(qword, "a.dfm", &layout))), "7");
    EXPECT_EQ(layout.Origin, TBinaryFormOrigin::FreePascal);

    // Both readings given outright, and a Lazarus file name that prefers Free Pascal's.
    EXPECT_EQ(WriteFormValueText(ValueOf(ReadBinaryForm(asDouble, "a.dfm", nullptr, TBinaryFormOrigin::Delphi))),
              "1.5");
    // As a Free Pascal string the first four zero bytes are a count of 0, the next two zeros close
    // the property list and the children, and four bytes are left after the root. A given origin
    // is binding: there is no second try with the other one.
    EXPECT_THROW(ReadBinaryForm(asDouble, "a.dfm", nullptr, TBinaryFormOrigin::FreePascal), EParserError);
    EXPECT_THROW(ReadBinaryForm(qword, "a.dfm", nullptr, TBinaryFormOrigin::Delphi), EParserError);
    // Eight bytes that read either way.
    const std::string ambiguous = StreamWithValue(Bytes({21, 2, 0, 0, 0, 'o', 0, 'k', 0}));
    // The count 2 and two UTF-16 units take 4 + 4 = 8 bytes, exactly the size of a double, so both
    // readings use up the stream. The extension decides: .dfm gives the float, .lfm the string.
    EXPECT_EQ(ValueOf(ReadBinaryForm(ambiguous, "a.dfm")).Kind, TFormValueKind::Float);
    EXPECT_EQ(WriteFormValueText(ValueOf(ReadBinaryForm(ambiguous, "a.lfm"))), "'ok'");
}

TEST(BinaryFormReader, ObjectFlagsGiveTheHeaderTheTextShows) {
    struct TCase {
        const char* Name;
        std::string Prefix;
        const char* Header;
    };
    // A flags byte has $F in its high half; in the low half 1 means inherited, 2 a child position
    // and 4 inline. The position follows the flags as a typed integer, so 3, 0x2C, 0x01 is an
    // int16 of 0x012C = 300. $F7 sets all three, and the text then shows inherited rather than
    // inline.
    const std::vector<TCase> cases = {
        {"plain", "", "object Child: TChild\n"},
        {"inherited", Bytes({0xF1}), "inherited Child: TChild\n"},
        {"inline", Bytes({0xF4}), "inline Child: TChild\n"},
        {"child position", Bytes({0xF2, 3, 0x2C, 0x01}), "object Child: TChild [300]\n"},
        {"inherited inline, at a position", Bytes({0xF7, 2, 2}), "inherited Child: TChild [2]\n"},
    };
    for (const TCase& c : cases) {
        // The zero before the prefix ends the root's empty property list. The three at the end
        // close the child's properties, the child's children and the root's children.
        const std::string stream = "TPF0" + Short("TForm1") + Short("Form1") + Bytes({0}) + c.Prefix + Short("TChild") +
                                   Short("Child") + Bytes({0, 0, 0});
        const TFormTree rootTree = ReadBinaryForm(stream, "flags.dfm");
        const TFormObject& root = rootTree.Root();
        EXPECT_EQ(WriteFormText(root), std::string("object Form1: TForm1\n  ") + c.Header + "  end\nend\n") << c.Name;
        // Offset 18 is the first byte after the root's property list, so the header span starts at
        // the flags byte where there is one and at the class name's length byte otherwise.
        EXPECT_EQ(root.Children.at(0).HeaderSpan.Begin, 4u + 7 + 6 + 1) << c.Name;
    }
    // An empty name leaves out both the name and the colon in the text.
    const std::string unnamed = "TPF0" + Short("TForm1") + Short("") + Bytes({0, 0});
    EXPECT_EQ(WriteFormText(ReadBinaryForm(unnamed, "unnamed.dfm").Root()), "object TForm1\nend\n");
}

// The fixtures were made with our converter from the text beside them, and checked against
// Free Pascal's converter (FpcConvert.pas): the same bytes where its text reading can say the
// same, and its reading of ours gives the same text.
TEST(BinaryFormReader, AConvertedFixtureReadsAsItsText) {
    const std::string text = Fixture("Everything.dfm");
    const std::string binary = Fixture("Everything-binary.dfm");
    // A missing fixture reads as an empty string, so the test stops here instead of reporting
    // confusing parse errors.
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(IsBinaryFormData(binary));
    const TFormTree fromTextTree = ParseFormText(text, "Everything.dfm");
    const TFormObject& fromText = fromTextTree.Root();
    TBinaryFormLayout layout;
    const TFormTree fromBinaryTree = ReadBinaryForm(binary, "Everything-binary.dfm", &layout);
    const TFormObject& fromBinary = fromBinaryTree.Root();
    EXPECT_TRUE(SameFormObject(fromBinary, fromText));
    EXPECT_TRUE(layout.Wrapped);
    EXPECT_EQ(layout.ResourceName, "TDATAMODULE");
    // The stream runs to the last byte of the file, so the fixture has no padding after it.
    EXPECT_EQ(layout.StreamEnd, binary.size());
    // Compares bytes, not trees: a change to the type chosen for a value or to the resource header
    // shows here even if the result still reads the same.
    EXPECT_EQ(WriteBinaryForm(fromText), binary) << "the writer is stable";
    EXPECT_EQ(WriteFormText(fromBinary, DelphiTextStyle()), text) << "text that convert wrote comes back the same";
    EXPECT_TRUE(SameFormObject(ReadBinaryForm(WriteBinaryFormStream(fromText), "bare.dfm").Root(), fromText))
        << "a bare stream reads too";
}

TEST(BinaryFormReader, AResourceHeaderWithAWrongSizeIsAnErrorAtTheSize) {
    const std::string stream = StreamWithValue(Bytes({2, 1}));
    const std::string header = BinaryResourceHeader("TFORM1", stream.size());
    // The stream's size is the last four bytes of the resource header, and an error about it must
    // point there.
    const std::size_t sizeOffset = header.size() - 4;
    // Changes the size the header claims while the stream itself stays whole.
    auto withSize = [&](std::size_t size) { return BinaryResourceHeader("TFORM1", size) + stream; };
    try {
        ReadBinaryForm(withSize(stream.size() + 1), "big.dfm");
        FAIL() << "a size past the file";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Offset, sizeOffset);
        EXPECT_EQ(e.Message, "big.dfm(byte " + std::to_string(sizeOffset) + "): the resource header gives the stream " +
                                 std::to_string(stream.size() + 1) + " bytes, but only " +
                                 std::to_string(stream.size()) + " follow");
    }
    try {
        // One byte short, the stream loses its last zero. The reason must still mention the
        // header's size, since that is the cause and the stream's bytes are intact.
        ReadBinaryForm(withSize(stream.size() - 1), "small.dfm");
        FAIL() << "a size that cuts the stream";
    } catch (const EParserError& e) {
        EXPECT_NE(e.Reason.find("the resource header gives the stream " + std::to_string(stream.size() - 1) + " bytes"),
                  std::string::npos)
            << e.Message;
    }
    try {
        ReadBinaryForm(withSize(2), "tiny.dfm");
        FAIL() << "a size that cuts the signature";
    } catch (const EParserError& e) {
        // Two bytes can't hold the signature, so the error is at the start of the stream, right
        // after the header, and not at the size field.
        EXPECT_EQ(e.Offset, header.size());
        EXPECT_EQ(e.Reason, "expected the signature TPF0 of a form stream");
    }
    // Zero bytes after a wrapped stream are accepted as padding; any other byte there, such as the
    // x below, is an error.
    EXPECT_NO_THROW(ReadBinaryForm(withSize(stream.size()) + std::string(3, '\0'), "padded.dfm"));
    EXPECT_THROW(ReadBinaryForm(withSize(stream.size()) + "x", "trailing.dfm"), EParserError);
}

// The root's name has to come from a short head of the file, without the rest of the stream.
// Whatever can't be read gives an empty name instead of an exception.
TEST(BinaryFormReader, TheRootsNameIsReadFromTheFirstBytesAlone) {
    // The literal is split because D is a hexadecimal digit: joined, the escape \x06 would run on
    // into the name.
    const std::string header = "\x07TDmMain\x06"
                               "DmMain";
    // A resource entry named TDMMAIN whose size is the whole stream's, of which only the first
    // bytes are given.
    const std::string resource = std::string("\xFF\x0A\x00TDMMAIN\x00\x30\x10\x00\x00\x10\x00", 17);
    // Literals with zero bytes inside are given an explicit length, or they would end at the first
    // zero. The resource header claims 0x100000 bytes, far more than follow; ReadBinaryForm
    // refuses such a size, but here it must not matter. The position cases step over integers of
    // 1, 2, 4 and 8 bytes after the flags byte, and a type that is no integer gives no name.
    const struct {
        const char* Name;
        std::string Head;
        std::string Root;
    } cases[] = {
        {"Bare", "TPF0" + header + "\x00", "DmMain"},
        {"Flags", "TPF0\xF1" + header, "DmMain"},
        {"PositionInt8", "TPF0\xF2\x02\x05" + header, "DmMain"},
        {"PositionInt16", std::string("TPF0\xF2\x03\x05\x00", 8) + header, "DmMain"},
        {"PositionInt32", std::string("TPF0\xF2\x04\x05\x00\x00\x00", 10) + header, "DmMain"},
        {"PositionInt64", std::string("TPF0\xF2\x13\x05\x00\x00\x00\x00\x00\x00\x00", 14) + header, "DmMain"},
        {"InAResourceLongerThanTheHead", resource + "TPF0" + header, "DmMain"},
        {"CutInTheName", "TPF0" + header.substr(0, 10), ""},
        {"NoSignature", "TPX0" + header, ""},
        {"PositionOfNoIntegerType", "TPF0\xF2\x06\x05" + header, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BinaryFormRootName(c.Head), c.Root) << c.Name;
}

TEST(BinaryFormReader, ACutAtEveryByteIsAnErrorWithinTheCut) {
    const std::string binary = Fixture("Everything-binary.dfm");
    // The signature marks where the resource header ends, so the loop can cut the stream and keep
    // the header whole.
    const std::size_t streamBegin = binary.find("TPF0");
    const std::string stream = binary.substr(streamBegin);
    // Stops before the full size, so each cut is missing at least one byte and must fail; a cut of
    // 0 is an empty stream.
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        // Bare, and wrapped with the header's size kept (a file cut off) or set to the cut.
        const std::string bare = stream.substr(0, cut);
        // In the second form the header promises more than follows, so its size check can catch
        // the cut. In the third the size agrees with the cut, and the reading of the stream itself
        // has to notice the end.
        for (const std::string& data :
             {bare, binary.substr(0, streamBegin + cut), BinaryResourceHeader("TDATAMODULE", cut) + bare}) {
            try {
                ReadBinaryForm(data, "cut.dfm");
                // Records the failure and goes on, so that one run shows every cut that reads;
                // FAIL would return at the first.
                ADD_FAILURE() << "a cut at " << cut << " reads";
            } catch (const EParserError& e) {
                // An error in a binary file is placed by its byte offset, and the line stays 0.
                // The offset may equal the size, since an error can lie at the very end of the
                // data.
                EXPECT_EQ(e.Line, 0);
                EXPECT_LE(e.Offset, data.size()) << "cut at " << cut << ": " << e.Message;
            }
        }
    }
}

TEST(BinaryFormReader, DamagedStreamsNameTheByteAndTheCause) {
    struct TCase {
        const char* Name;
        std::string Data;
        std::size_t Offset;
        const char* Reason;
    };
    const std::string head = "TPF0" + Short("TForm1") + Short("Form1");
    // Each level takes 4 bytes: two for the class name, one for the empty name and one for the
    // empty property list. With 256 levels allowed, the 257th object is refused at its first byte,
    // 4 + 256 * 4 = 1028.
    std::string deep = "TPF0";
    for (int i = 0; i < 300; ++i)
        deep += Short("T") + Short("") + Bytes({0});
    // In a stream from StreamWithValue the type byte is at 19 and its payload at 20; after head,
    // which is 17 bytes, a zero at 17 ends the properties and a child starts at 18. The long
    // string's length 0, 0, 0, 0x10 is 256 MiB and is refused at the length, before the missing
    // text matters. The uint64 is 2^63, beyond an int64, so it fails where the 7 of the earlier
    // test reads as Free Pascal's.
    const std::vector<TCase> cases = {
        {"signature", "TPF1" + Short("T"), 0, "expected the signature TPF0 of a form stream"},
        {"value type", StreamWithValue(Bytes({23})), 19, "unknown value type 23"},
        {"flags", head + Bytes({0, 0xF8}), 18, "unknown object flags $F8"},
        {"no class name", head + Bytes({0, 0xF1, 0, 0}), 19, "an object without a class name"},
        {"root class no resource is named after",
         "TPF0" +
             Short("\xFF"
                   "Form") +
             Short("") + Bytes({0, 0}),
         4, "a class name that no resource can be named after"},
        {"bytes after the root", StreamWithValue(Bytes({2, 1})) + "x", 23, "1 bytes after the root object"},
        {"position not an integer", head + Bytes({0, 0xF2, 6, 0}), 19,
         "expected an integer value for a child position but found value type 6"},
        {"item without a start", StreamWithValue(Bytes({14, 6})), 20,
         "expected the start of a collection item (value type 1) but found value type 6"},
        {"string past 64 MiB", StreamWithValue(Bytes({12, 0, 0, 0, 0x10})), 20, "a string value longer than 64 MiB"},
        {"nesting", deep, 4 + 256 * 4, "nesting deeper than 256 levels"},
        {"extended not finite", StreamWithValue(Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})), 19,
         "a float that is not a finite number"},
        {"unsigned int64 in a Delphi stream", StreamWithValue(Bytes({22, 0, 0, 0, 0, 0, 0, 0, 0x80})), 19,
         "unknown value type 22 (an unsigned int64 of Free Pascal's streams)"},
        {"truncated string", StreamWithValue(Bytes({6, 9, 'a'})), 21, "the stream ends inside a string value"},
    };
    for (const TCase& c : cases) {
        try {
            ReadBinaryForm(c.Data, "damaged.dfm");
            ADD_FAILURE() << c.Name << " reads";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Reason, c.Reason) << c.Name;
            EXPECT_EQ(e.Offset, c.Offset) << c.Name;
            // The message is the file name, the byte offset and the reason put together, so a
            // change to that format shows in each case.
            EXPECT_EQ(e.Message, "damaged.dfm(byte " + std::to_string(c.Offset) + "): " + c.Reason) << c.Name;
        }
    }
}

TEST(BinaryFormWriter, EachIntegerTakesTheSmallestTypeThatHoldsIt) {
    struct TCase {
        std::int64_t Value;
        std::string Bytes;
    };
    // The values sit at the edges of the types: 127 and -128 still fit an int8 and 128 needs an
    // int16. -32769 is one below the int16 range and becomes the int32 0xFFFF7FFF, and 2147483648
    // is one above the int32 range and takes an int64.
    const std::vector<TCase> cases = {
        {127, Bytes({2, 0x7F})},
        {-128, Bytes({2, 0x80})},
        {128, Bytes({3, 0x80, 0x00})},
        {-32769, Bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {2147483648LL, Bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(WriteBinaryFormValue(TFormValue::OfInteger(c.Value)), c.Bytes) << c.Value;
    }
}

TEST(BinaryFormWriter, StringsTakeTheirKindAndKeywordsTheirTypes) {
    // Goes through the text parser, so the test covers what a conversion from text writes and not
    // just values built by hand.
    auto written = [](const std::string& text) {
        return WriteBinaryFormValue(ParseFormText("object A: T\n  P = " + text + "\nend\n", "v")->Properties[0].Value);
    };
    EXPECT_EQ(written("'ab'"), Bytes({6, 2, 'a', 'b'}));
    // A length of 256 doesn't fit the one length byte of type 6, so the string takes type 12 with
    // a four-byte length, 0, 1, 0, 0.
    EXPECT_EQ(written("'" + std::string(256, 'x') + "'").substr(0, 5), Bytes({12, 0, 1, 0, 0}));
    // One character beyond ASCII makes the whole string wide. The count 2 is in UTF-16 units, not
    // bytes.
    EXPECT_EQ(written("'a'#233"), Bytes({18, 2, 0, 0, 0, 'a', 0, 0xE9, 0}));
    EXPECT_EQ(written("true"), Bytes({9}));
    // Keywords are matched without regard to case.
    EXPECT_EQ(written("NIL"), Bytes({13}));
    EXPECT_EQ(written("( Null )"), Bytes({1, 7, 4, 'N', 'u', 'l', 'l', 0})) << "a Null type would end the list";
    EXPECT_EQ(written("1.5"), Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}));
    // The extended type stores its leading 1 bit explicitly, hence the 0x80 mantissa byte. The
    // exponent for 0.5 is 0x3FFE, and the sign bit makes it 0xBFFE.
    EXPECT_EQ(written("-0.5"), Bytes({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0xBF}));
}

// A class name's length byte of $F0 or more would read as the flags byte, so a long class name
// is written after one, at the root and below it, and reads back.
TEST(BinaryFormWriter, AClassNameOf240BytesOrMoreFollowsAFlagsByte) {
    struct TCase {
        std::size_t Length;
        std::string Prefix; // before the class name's length byte
    };
    // 239 is 0xEF, the longest length that can't be taken for flags. Written bare, 242 and 244
    // would read as $F2 and $F4, a child position and an inline object. The $F0 put before the
    // name sets no flag at all.
    const std::vector<TCase> cases = {
        {239, ""}, {240, Bytes({0xF0})}, {242, Bytes({0xF0})}, {244, Bytes({0xF0})}, {255, Bytes({0xF0})}};
    for (const TCase& c : cases) {
        const std::string className(c.Length, 'T');
        // The root is unnamed and has no properties, which keeps the child's offset simple to work
        // out. The inline object has a flag of its own, and is checked by reading the stream back.
        const TFormTree tree = ParseFormText("object " + className + "\n  object Child: " + className +
                                                 "\n  end\n  inline Framed: " + className + "\n  end\nend\n",
                                             "long.dfm");
        const std::string stream = WriteBinaryFormStream(tree.Root());
        EXPECT_EQ(stream.substr(4, c.Prefix.size() + 1), c.Prefix + Short(className).substr(0, 1)) << c.Length;
        // The signature, the prefix, the length byte and the class name, then one zero for the
        // root's empty name and one for its empty property list.
        const std::size_t child = 4 + c.Prefix.size() + 1 + c.Length + 1 + 1;
        EXPECT_EQ(stream.substr(child, c.Prefix.size() + 1), c.Prefix + Short(className).substr(0, 1)) << c.Length;
        // Catches the parser's error so that it is reported with the length it belongs to and the
        // remaining lengths still run.
        try {
            EXPECT_TRUE(SameFormObject(ReadBinaryForm(stream, "long.dfm").Root(), tree.Root())) << c.Length;
        } catch (const EParserError& e) {
            ADD_FAILURE() << c.Length << ": " << e.Message;
        }
    }
}

TEST(BinaryFormWriter, RefusesWhatTheFormatCannotHold) {
    struct TCase {
        const char* Name;
        const char* Text;
    };
    // 1E300 is beyond a single's range of about 3.4E38. A currency is an int64 of ten-thousandths,
    // so it ends near 9.2E14, well below 1E19. The order 4294967296 is 2^32.
    const std::vector<TCase> cases = {
        {"single out of range", "object A: T\n  P = 1E300s\nend\n"},
        {"currency out of range", "object A: T\n  P = 1E19c\nend\n"},
        {"order out of int32", "object A: T\n  P = <item [4294967296] end>\nend\n"},
    };
    for (const TCase& c : cases)
        EXPECT_THROW(WriteBinaryForm(ParseFormText(c.Text, "refused.dfm").Root()), EConvertError) << c.Name;
    const TFormTree longNameTree = ParseFormText("object A: T\nend\n", "long.dfm");
    // Works on a copy of the root, since the name is set directly instead of being parsed. At 256
    // bytes it is one too long for a length byte.
    TFormObject longName = longNameTree.Root();
    const std::string name(256, 'N');
    longName.Name = name;
    EXPECT_THROW(WriteBinaryForm(longName), EConvertError);
}

TEST(EnvironmentFormText, LaysOutStringsAsTheEnvironmentDoes) {
    const TFormTree tree = ParseFormText("object A: T\n"
                                         "  Short = 'It''s '#13#10'caf\xC3\xA9 \xF0\x9D\x84\x9E'\n"
                                         "  Long = '" +
                                             std::string(70, 'x') +
                                             "'\n"
                                             "end\n",
                                         "layout.dfm");
    // Changes just the line break of the style, so that the expected text can be written with
    // plain newlines.
    TFormTextStyle lf = DelphiTextStyle();
    lf.LineBreak = "\n";
    // A quote, a control character and anything beyond ASCII are written as character codes, the
    // last as UTF-16 units: U+1D11E becomes the pair 55348, 56606. The 70 characters are split
    // into 64 and 6, and a value that needs more than one row starts on a line of its own.
    EXPECT_EQ(WriteFormText(tree.Root(), lf), "object A: T\n"
                                              "  Short = 'It'#39's '#13#10'caf'#233' '#55348#56606\n"
                                              "  Long = \n"
                                              "    '" +
                                                  std::string(64, 'x') +
                                                  "' +\n"
                                                  "    'xxxxxx'\n"
                                                  "end\n");
}
