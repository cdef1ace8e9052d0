// Printing a form tree, and reading what was printed back into the same tree.
#include "platform/forms/FormWriter.h"
#include "FormExample.h"
#include "platform/forms/FormParser.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// The same tree but for the spans; floats compare bit for bit (-0.0 is not 0.0).
void ExpectSameValue(const TFormValue& a, const TFormValue& b, const std::string& where);

// Properties are matched by position, so the same names in another order count as different. This
// and ExpectSameValue call each other, for a collection's items hold properties and a property
// holds a value, and each level adds to the path in "where": root.Coll2<0>.Sub<0>.Lines[1] is the
// 'b' in the fixture.
void ExpectSameProperties(const TFormRange<TFormProperty>& a, const TFormRange<TFormProperty>& b,
                          const std::string& where) {
    // ASSERT leaves only this function and its caller carries on; with unequal sizes the loop
    // would index past the end of b.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Name, b[i].Name) << where;
        ExpectSameValue(a[i].Value, b[i].Value, where + "." + std::string(a[i].Name));
    }
}

void ExpectSameValue(const TFormValue& a, const TFormValue& b, const std::string& where) {
    // The cases below pick the accessor by a's kind and use it on b as well, so a mismatch has to
    // stop here.
    ASSERT_EQ(a.Kind, b.Kind) << where;
    switch (a.Kind) {
    case TFormValueKind::Integer:
        EXPECT_EQ(a.Integer(), b.Integer()) << where;
        break;
    case TFormValueKind::Float: {
        // Both sides are taken as double, so digits beyond a double's precision are not compared
        // here; the text comparison at the end of ExpectRoundTrip covers those that are written
        // out.
        const double x = a.Float();
        const double y = b.Float();
        EXPECT_EQ(std::memcmp(&x, &y, sizeof(double)), 0) << where << ": " << x << " " << y;
    }
        // Still the Float case: the braces above only give x and y a scope, and control runs on to
        // here.
        EXPECT_EQ(a.FloatSuffix, b.FloatSuffix) << where;
        break;
    case TFormValueKind::String:
    // Strings and identifiers share the text comparison; the kind check above is what tells 'end'
    // from end.
    case TFormValueKind::Identifier:
        EXPECT_EQ(a.Text(), b.Text()) << where;
        break;
    case TFormValueKind::Set:
        // The order of the items counts: [akLeft, akTop] is not the same as [akTop, akLeft].
        EXPECT_EQ(std::vector<std::string_view>(a.SetItems().begin(), a.SetItems().end()),
                  std::vector<std::string_view>(b.SetItems().begin(), b.SetItems().end()))
            << where;
        break;
    case TFormValueKind::List:
        ASSERT_EQ(a.Items().size(), b.Items().size()) << where;
        // Each level of nesting adds an index to the path, so 'deep' in the fixture is reported as
        // root.List2[5][0][0].
        for (std::size_t i = 0; i < a.Items().size(); ++i)
            ExpectSameValue(a.Items()[i], b.Items()[i], where + "[" + std::to_string(i) + "]");
        break;
    case TFormValueKind::Collection:
        ASSERT_EQ(a.CollectionItems().size(), b.CollectionItems().size()) << where;
        for (std::size_t i = 0; i < a.CollectionItems().size(); ++i) {
            // The number in brackets after "item", such as the 7 of "item [7]", is compared apart
            // from the item's place in the collection.
            EXPECT_EQ(a.CollectionItems()[i].Order, b.CollectionItems()[i].Order) << where;
            ExpectSameProperties(a.CollectionItems()[i].Properties, b.CollectionItems()[i].Properties,
                                 where + "<" + std::to_string(i) + ">");
        }
        break;
    case TFormValueKind::Binary:
        EXPECT_EQ(a.Bytes(), b.Bytes()) << where;
        break;
    }
}

// The first checks are EXPECT, so one run reports every header field that differs; only the child
// count stops the walk, as the loop indexes both sides. A child adds its name to the path, as in
// root/Child1/Frame1, and one without a name adds an empty part.
void ExpectSameTree(const TFormObject& a, const TFormObject& b, const std::string& where = "root") {
    EXPECT_EQ(a.Kind, b.Kind) << where;
    EXPECT_EQ(a.Name, b.Name) << where;
    EXPECT_EQ(a.ClassName, b.ClassName) << where;
    EXPECT_EQ(a.Position, b.Position) << where;
    ExpectSameProperties(a.Properties, b.Properties, where);
    ASSERT_EQ(a.Children.size(), b.Children.size()) << where;
    for (std::size_t i = 0; i < a.Children.size(); ++i)
        ExpectSameTree(a.Children[i], b.Children[i], where + "/" + std::string(a.Children[i].Name));
}

// Writes, reads back, compares; and writing what was read gives the same text again.
void ExpectRoundTrip(const TFormObject& tree) {
    const std::string text = WriteFormText(tree);
    TFormTree again;
    try {
        // A parse error is reported with the text that caused it, and FAIL returns, so Root() is
        // not asked of a tree that was never filled. Exceptions of other types pass through.
        again = ParseFormText(text, "written.dfm");
    } catch (const EParserError& e) {
        FAIL() << e.what() << "\n" << text;
    }
    ExpectSameTree(tree, again.Root());
    // Comparing the texts also catches what ExpectSameValue lets through, such as a float that
    // changed only beyond double precision.
    EXPECT_EQ(WriteFormText(again.Root()), text);
}

// The storage of the trees and values the tests build by hand, for the whole run.
TFormArena& Built() {
    // Built at the first call and kept until the program ends, so what one test stores stays valid
    // in the others and nothing is released between tests.
    static TFormArena arena;
    return arena;
}

TFormValue IntegerValue(std::int64_t v) { return TFormValue::OfInteger(v); }

// A suffix of 0 means that no letter follows the number; the tests use 's', 'c' and 'd' as real
// ones.
TFormValue FloatValue(double v, char suffix = 0) { return TFormValue::OfFloat(v, suffix); }

// The argument is often a temporary that dies with the caller's expression, so its text goes into
// the arena first. It comes as a std::string, whose length lets a zero byte stand in the middle.
TFormValue StringValue(const std::string& s) { return TFormValue::OfString(Built().Keep(s)); }

TFormValue IdentValue(const std::string& s) { return TFormValue::OfIdentifier(Built().Keep(s)); }

TFormValue BinaryValue(const std::string& bytes) { return TFormValue::OfBinary(Built().Keep(bytes)); }

// The span is left at its default, as a value built by hand has no place in a text.
TFormProperty Prop(const std::string& name, TFormValue value) {
    TFormProperty prop;
    prop.Name = Built().Keep(name);
    prop.Value = value;
    return prop;
}

// Kind, position and children keep their defaults, which are written as a plain "object" line with
// no index. The two names are literals and outlive the tree, but the property list may be a
// temporary and goes through the arena.
TFormObject Root(const std::vector<TFormProperty>& props) {
    TFormObject root;
    root.Name = "Form1";
    root.ClassName = "TForm1";
    root.Properties = Built().Copy(props);
    return root;
}

// Every value kind, nested every way, with the edge values of each.
const std::string Fixture = R"(inherited Form1: TForm1 [-3]
  Zero = 0
  Max = 9223372036854775807
  Min = -9223372036854775808
  Hex = -$10
  F1 = 0.1
  F2 = -0.0
  F3 = 1.7976931348623157E308
  F4 = 4.9E-324
  F5 = 2.2250738585072014E-308
  F6 = 123456789012345678.0
  F7 = 1E21c
  F8 = 3s
  F9 = 45000.5d
  F10 = 100.0
  Empty = ''
  Quote = ''''
  Controls = #0#1#9#10#13#31' '#127
  Mixed = 'a'#13#10'b'''#9'c'
  Utf8 = 'Ünïcödé ✓ 日本'
  Pair = #55357#56832
  Lone = #55357'x'#56832
  Joined = 'first part' +
    ' second part'
  Ident = clBtnFace
  Dotted = Form2.Table1.Field
  Keyword = end
  End = 1
  Object = 2
  Set1 = [akLeft, akTop, akRight]
  Set2 = []
  Set3 = [0, 5, 31]
  List1 = ()
  List2 = (
    1
    -2.5
    'three'
    Four
    [five]
    (
      (
        'deep'))
    <
      item
        X = 1
      end>
    {
      00FF}
    ())
  Coll1 = <>
  Coll2 = <
    item [0]
      Name = 'ID'
      Sub = <
        item
          Lines = (
            'a'
            'b')
        end>
      Data = {
        0102}
    end
    item [7]
    end
    item
      Item = 3
      End = 4
    end>
  Bin0 = {}
  Bin1 = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F
    40}
  object Child1: TPanel [0]
    Caption = 'c'
    inline Frame1: TFrame1
      object TLabel
        Tag = 1
      end
    end
  end
  object TLabel
  end
end
)";

} // namespace

TEST(FormWriter, WritesAsDelphiDoes) {
    // The raw string starts right after the parenthesis and ends with the line break after the
    // last "end", both of which count in the comparison. A whole float keeps its ".0", as in
    // -2500.0, or it would read back as an integer.
    const std::string expected = R"(object DataModule1: TDataModule
  OldCreateOrder = False
  Height = 150
  Left = -1
  Tag = 127
  Caption = 'It''s '#13#10'done'
  Hint = 'first part second part'
  Font.Name = 'Tahoma'
  Value = 1.5
  Big = -2500.0
  Money = 12.34c
  Anchors = [akLeft, akTop]
  Empty = []
  Lines.Strings = (
    'one'
    'two')
  DataSet = ClientDataSet1
  Other = Form2.Table1
  Picture.Data = {
    0A1B2C3D4E5F}
  FieldDefs = <
    item
      Name = 'ID'
      DataType = ftInteger
    end
    item
      Name = 'Title'
      Size = 255
    end>
  NoItems = <>
  object Label1: TLabel [0]
    Caption = 'Ünïcödé text'
  end
  inherited Button1: TButton
  end
  inline Frame1: TFrame1
  end
  object TLabel
  end
end
)";
    // The parsed tree is a temporary that lives to the end of this statement, long enough for the
    // reference from Root() to be used.
    EXPECT_EQ(WriteFormText(ParseFormText(Example, "x.dfm").Root()), expected);
}

TEST(FormWriter, FixtureRoundTrips) {
    // The tree needs a name of its own here, since the reference below points into it for the rest
    // of the test.
    const TFormTree treeTree = ParseFormText(Fixture, "fixture.dfm");
    const TFormObject& tree = treeTree.Root();
    // The fixture holds what it should.
    ASSERT_EQ(tree.Kind, TFormObjectKind::Inherited);
    ASSERT_EQ(tree.Position, -3);
    // Counts the top level only: 4 integers, 10 floats, 8 strings, 5 from Ident to Object, 3 sets,
    // 2 lists, 2 collections and 2 binary values. A property added to the fixture changes it. The
    // round trip alone would not notice one the parser dropped, as it would be absent from both
    // trees.
    ASSERT_EQ(tree.Properties.size(), 36u);
    // Child1 and the unnamed TLabel; Frame1 belongs to Child1.
    ASSERT_EQ(tree.Children.size(), 2u);
    ExpectRoundTrip(tree);
    // And the text as written is the fixture but for what the writer spells its own way.
    const std::string written = WriteFormText(tree);
    EXPECT_NE(written.find("\n  Hex = -16\n"), std::string::npos);
    // The extended a float is held as keeps all eighteen digits, where a double kept seventeen.
    EXPECT_NE(written.find("\n  F6 = 123456789012345678.0\n"), std::string::npos);
    EXPECT_NE(written.find("\n  F7 = 1E+21c\n"), std::string::npos);
    EXPECT_NE(written.find("\n  F8 = 3.0s\n"), std::string::npos);
    // 55357 is $D83D and 56832 is $DE00, a surrogate pair: $10000 + $3D * $400 + $200 = $1F600,
    // which is F0 9F 98 80 in UTF-8.
    EXPECT_NE(written.find("\n  Pair = '\xF0\x9F\x98\x80'\n"), std::string::npos);
    // The same halves with an 'x' between them form no pair, so each becomes U+FFFD, EF BF BD in
    // UTF-8. A hex escape in C++ runs on over every hex digit that follows; the 'x' ends it here,
    // where a letter from a to f would be swallowed.
    EXPECT_NE(written.find("\n  Lone = '\xEF\xBF\xBDx\xEF\xBF\xBD'\n"), std::string::npos);
    // Codes 0 to 31 are written as # numbers, but 127 goes inside the quotes as a raw byte,
    // although the fixture spells it #127.
    EXPECT_NE(written.find("\n  Controls = #0#1#9#10#13#31' \x7F'\n"), std::string::npos);
    // Bin1 holds the 65 bytes $00 to $40, so two lines of 32 bytes and one of a single byte. The
    // children come after all the properties.
    EXPECT_NE(written.find(R"(
  Bin1 = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F
    40}
  object Child1: TPanel [0]
    Caption = 'c'
    inline Frame1: TFrame1
      object TLabel
        Tag = 1
      end
    end
  end
  object TLabel
  end
end
)"),
              std::string::npos)
        << written;
}

TEST(FormWriter, ExampleRoundTrips) { ExpectRoundTrip(ParseFormText(Example, "x.dfm").Root()); }

TEST(FormWriter, FloatsReadBackToTheSameDouble) {
    // The list takes in both zeros, the largest, smallest normal and smallest subnormal doubles,
    // neighbours of 1.0 and 0.1, and powers of ten on both sides of the change to exponent form.
    // 9007199254740993 is 2^53 + 1, which a double rounds to 9007199254740992.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.1,
                             1.0 / 3.0,
                             2.0 / 3.0,
                             100.0,
                             1e15,
                             1e16,
                             1e17,
                             1e21,
                             1e22,
                             123456789012345678.0,
                             9007199254740993.0,
                             1e300,
                             -1e-300,
                             DBL_MAX,
                             -DBL_MAX,
                             DBL_MIN,
                             DBL_TRUE_MIN,
                             5e-324,
                             std::nextafter(1.0, 2.0),
                             std::nextafter(0.1, 0.0),
                             45000.5,
                             12.34};
    std::vector<TFormProperty> props;
    int n = 0;
    // 26 values with 4 suffixes give F0 to F103; the -0.0 without a suffix is F4.
    for (const double v : values)
        for (const char suffix : {'\0', 's', 'c', 'd'})
            props.push_back(Prop("F" + std::to_string(n++), FloatValue(v, suffix)));
    const TFormObject tree = Root(std::move(props));
    ExpectRoundTrip(tree);
    const TFormTree againTree = ParseFormText(WriteFormText(tree), "x.dfm");
    const TFormObject& again = againTree.Root();
    // Whole numbers are the ones at risk: 100.0 written as 100 would come back as an Integer.
    for (const TFormProperty& prop : again.Properties)
        EXPECT_EQ(prop.Value.Kind, TFormValueKind::Float) << prop.Name;
}

TEST(FormWriter, IntegersAtTheirBounds) {
    // The digits of the minimum, 9223372036854775808, are one above the largest int64, so they do
    // not fit that type before the sign is applied.
    const TFormObject tree = Root({Prop("A", IntegerValue(std::numeric_limits<std::int64_t>::min())),
                                   Prop("B", IntegerValue(std::numeric_limits<std::int64_t>::max())),
                                   Prop("C", IntegerValue(0)), Prop("D", IntegerValue(-1))});
    EXPECT_EQ(WriteFormText(tree), "object Form1: TForm1\n"
                                   "  A = -9223372036854775808\n"
                                   "  B = 9223372036854775807\n"
                                   "  C = 0\n"
                                   "  D = -1\n"
                                   "end\n");
    ExpectRoundTrip(tree);
}

TEST(FormWriter, EveryByteOfAStringAndABinaryValueRoundTrips) {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 and never reach 256. From $80
    // up the bytes are not valid UTF-8, and they still have to come back unchanged.
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    const TFormObject tree = Root({Prop("S", StringValue(all)), Prop("B", BinaryValue(all)),
                                   Prop("Q", StringValue("''")), Prop("E", StringValue(""))});
    ExpectRoundTrip(tree);
    const std::string text = WriteFormText(tree);
    // Two quotes make six: each is doubled, and one more stands at either end.
    EXPECT_NE(text.find("  Q = ''''''\n"), std::string::npos);
    EXPECT_NE(text.find("  E = ''\n"), std::string::npos);
    // The quoted run opens at the space, code 32, straight after #31 with no plus sign, and the
    // quote at code 39 is doubled inside it.
    EXPECT_NE(text.find("  S = #0#1#2#3#4#5#6#7#8#9#10#11#12#13#14#15#16#17#18#19#20#21#22#23#24#25#26#27#28#29#30"
                        "#31' !\"#$%&''()*+,-./0123456789"),
              std::string::npos);
}

TEST(FormWriter, BinaryLinesHoldAtMost64HexDigits) {
    const TFormObject tree = Root({Prop("B", BinaryValue(std::string(100, '\xAB')))});
    const std::string text = WriteFormText(tree);
    std::string expected = "object Form1: TForm1\n  B = {\n";
    // 100 bytes are three lines of 32 and a rest of 4, and the closing brace stands on the line of
    // the rest.
    for (int i = 0; i < 3; ++i) {
        expected += "    ";
        for (int k = 0; k < 32; ++k)
            expected += "AB";
        expected += "\n";
    }
    expected += "    ABABABAB}\nend\n";
    EXPECT_EQ(text, expected);
    ExpectRoundTrip(tree);
    EXPECT_EQ(WriteFormText(Root({Prop("B", BinaryValue(""))})), "object Form1: TForm1\n  B = {}\nend\n");
}

TEST(FormWriter, ValueTextReplacesOneValueInPlace) {
    const std::string text = "object A: T\n  Lines = (\n    'a')\n  Tag = 1\nend\n";
    const TFormTree treeTree = ParseFormText(text, "x.dfm");
    const TFormObject& tree = treeTree.Root();
    // The items are copied to a vector so that one can be added; the parsed tree itself stays as
    // it was.
    std::vector<TFormValue> items(tree.Properties.at(0).Value.Items().begin(),
                                  tree.Properties.at(0).Value.Items().end());
    items.push_back(StringValue("it's"));
    const TFormValue lines = TFormValue::OfList(Built().Copy(items));
    // The 2 is the indent of the property's own line, so the items land at 4. The first line gets
    // no indent and the last no line break, since the result goes in right after "Lines = ".
    const std::string valueText = WriteFormValueText(lines, 2);
    EXPECT_EQ(valueText, "(\n    'a'\n    'it''s')");
    std::string edited = text;
    // Begin and End are offsets into the parsed text, with End one past the value: the "(" is at
    // 22 and End is 32. The new value is 12 characters longer, so after the replacement the old
    // spans no longer fit what follows, and the text is parsed again.
    const TFormSpan& span = tree.Properties[0].Value.Span;
    edited.replace(span.Begin, span.End - span.Begin, valueText);
    EXPECT_EQ(edited, "object A: T\n  Lines = (\n    'a'\n    'it''s')\n  Tag = 1\nend\n");
    const TFormTree againTree = ParseFormText(edited, "x.dfm");
    const TFormObject& again = againTree.Root();
    ExpectSameValue(again.Properties.at(0).Value, lines, "Lines");
    EXPECT_EQ(WriteFormValueText(FloatValue(2.0, 'c')), "2.0c");
}

// Bytes from $80 up are identifier characters, a byte order mark's among them; the lexer skips
// one only at the very start of a text.
TEST(FormWriter, NamesWithNonAsciiBytesRoundTrip) {
    TFormObject tree =
        Root({Prop("\xEF\xBB\xBFValue", IdentValue("\xEF\xBB\xBF")), Prop("Caption", IdentValue("Ünïcödé.Ä"))});
    // Even here the three bytes are not at the start of the text, because "object " is written
    // before the name.
    tree.Name = "\xEF\xBB\xBF";
    tree.ClassName = "TÄ";
    ExpectRoundTrip(tree);
}

TEST(FormWriter, TreesNoTextCouldGiveRaiseEConvertError) {
    // Both names go through the arena, as the tree is returned while the strings passed in may be
    // temporaries.
    auto withObject = [](const std::string& name, const std::string& className) {
        TFormObject root = Root({});
        root.Name = Built().Keep(name);
        root.ClassName = Built().Keep(className);
        return root;
    };
    EXPECT_THROW(WriteFormText(withObject("Form1", "")), EConvertError);
    EXPECT_THROW(WriteFormText(withObject("1Form", "TForm")), EConvertError);
    // A dot is refused in an object's name, although an identifier value such as
    // Form2.Table1.Field may hold one.
    EXPECT_THROW(WriteFormText(withObject("A.B", "TForm")), EConvertError);
    EXPECT_THROW(WriteFormText(withObject("A", "T Form")), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("", IntegerValue(1))})), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("A=", IntegerValue(1))})), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("A", IdentValue("a b"))})), EConvertError);
    // Written as it is, 12 would read back as an integer and no longer as an identifier.
    EXPECT_THROW(WriteFormText(Root({Prop("A", IdentValue("12"))})), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("A", FloatValue(std::nan("")))})), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("A", FloatValue(HUGE_VAL))})), EConvertError);
    EXPECT_THROW(WriteFormText(Root({Prop("A", FloatValue(1.0, 'x'))})), EConvertError);
    // One item holding a comma would read back as two. The set is built outside EXPECT_THROW, so
    // making it must not raise.
    const TFormValue set = TFormValue::OfSet(Built().Copy(std::vector<std::string_view>{"a, b"}));
    EXPECT_THROW(WriteFormText(Root({Prop("A", set)})), EConvertError);
    // An empty object name is allowed, unlike an empty class name, and gives "object TLabel" with
    // no colon.
    EXPECT_NO_THROW(WriteFormText(withObject("", "TLabel")));
}
