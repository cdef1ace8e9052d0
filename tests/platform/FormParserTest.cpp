// The parse tree of a text form description: every value kind, exact spans, bounds, and the
// one table of malformed inputs (lexer and parser errors alike).
#include "platform/forms/FormParser.h"
#include "FormExample.h"
#include "platform/forms/FormLexer.h"
#include "platform/forms/FormTreeEquality.h"
#include "platform/rtl/MessageText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Returns the source text a span covers, or a marker when the span doesn't fit the text. The two
// EXPECTs record the failure but don't leave the function, so the test below them has to keep a
// bad span away from substr, which throws when its start lies past the end of the text.
std::string SpanText(std::string_view text, const TFormSpan& span) {
    EXPECT_LE(span.Begin, span.End);
    EXPECT_LE(span.End, text.size());
    if (span.Begin > span.End || span.End > text.size())
        return "<bad span>";
    // End is exclusive, so the length is End - Begin. With Begin greater than End this unsigned
    // difference would wrap to a huge count, which the check above has ruled out.
    return std::string(text.substr(span.Begin, span.End - span.Begin));
}

// Copies the views into owned strings, so that a set's elements can be compared with a vector of
// strings in one EXPECT_EQ that prints both sides.
std::vector<std::string> Names(TFormRange<const std::string_view> items) {
    return std::vector<std::string>(items.begin(), items.end());
}

// Changes the ASCII letters and leaves other bytes as they are. The length therefore stays the
// same, and UTF-8 text passes through whole whatever the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The line and column of an offset, counted the slow way: CR, LF and CR LF end a line; a
// well-formed UTF-8 sequence is a character, as is any other byte.
TSourcePos PosOf(std::string_view text, std::size_t offset) {
    // Counting starts from the defaults of TSourcePos and only ever adds to the line, so those
    // defaults have to be the position of the text's first character.
    TSourcePos pos;
    pos.Offset = offset;
    // A byte order mark takes up no column. An offset of 3 behind the mark gives the starting
    // position, and so does an offset of 0, as the loop then doesn't run at all.
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    while (i < offset) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++pos.Line;
            pos.Column = 1;
            ++i;
        } else if (text[i] == '\r') {
            // The CR of a CR LF adds neither a line nor a column. An offset between the two bytes
            // is thus still on the old line, at the column of the CR.
            ++i;
        } else {
            // A length of 0 means that no well-formed sequence starts here. Such a byte counts as
            // one column, and stepping by 1 keeps the loop moving. "\xC3\x9C" is one column for
            // two bytes, while "\xA3\xA3" is two columns.
            const std::size_t length = WellFormedUtf8Length(text.substr(i));
            i += length == 0 ? 1 : length;
            ++pos.Column;
        }
    }
    return pos;
}

void CheckPos(std::string_view text, const TSourcePos& pos, const std::string& where) {
    // The offset is taken as given and serves as the reference: the line and column stored beside
    // it must be what a recount from the start of the text gives.
    const TSourcePos expected = PosOf(text, pos.Offset);
    EXPECT_EQ(pos.Line, expected.Line) << where << " at offset " << pos.Offset;
    EXPECT_EQ(pos.Column, expected.Column) << where << " at offset " << pos.Offset;
}

void CheckSpan(std::string_view text, const TSourceSpan& span, const std::string& where) {
    // Both assertions come before the position checks because PosOf reads the text up to the
    // offset it is given and would run past the end on a larger one. A failed ASSERT leaves only
    // this helper, and the caller goes on with its other checks.
    ASSERT_LE(span.Begin.Offset, span.End.Offset) << where;
    ASSERT_LE(span.End.Offset, text.size()) << where;
    CheckPos(text, span.Begin, where + " begin");
    CheckPos(text, span.End, where + " end");
}

// Declared ahead because the two checks call each other: a property holds a value, and a
// collection value holds items that have properties again.
void CheckValueSpans(const TFormTree& tree, const TFormValue& value, const std::string& where);

// Ties a property's three spans together. The name's span has to read as the name itself, and the
// property's span has to run from the start of the name to the end of the value, taking in the
// equals sign between them.
void CheckPropertySpans(const TFormTree& tree, const TFormProperty& prop, const std::string& where) {
    const std::string_view text = tree.Text();
    CheckSpan(text, tree.Place(tree.NameSpan(prop)), where + " name");
    CheckSpan(text, tree.Place(tree.Span(prop)), where);
    EXPECT_EQ(SpanText(text, tree.NameSpan(prop)), prop.Name) << where;
    EXPECT_EQ(tree.Span(prop).Begin, tree.NameSpan(prop).Begin) << where;
    EXPECT_EQ(tree.Span(prop).End, prop.Value.Span.End) << where;
    // The path grows with the descent, so a failure deep in the tree names its place, as in
    // "root.FieldDefs.FieldDefs item.Name.Name": each level of objects and items adds the
    // property's name to what it was given.
    CheckValueSpans(tree, prop.Value, where + "." + std::string(prop.Name));
}

// Checks a value and everything nested in it. Besides the spans it asks for the contents of each
// other kind, which have to come back as zero or empty, so a leftover from a value parsed earlier
// shows up here.
void CheckValueSpans(const TFormTree& tree, const TFormValue& value, const std::string& where) {
    const std::string_view text = tree.Text();
    CheckSpan(text, tree.Place(value.Span), where);
    // Only the fields of the value's kind are set (the parser reuses its storage).
    const TFormValueKind kind = value.Kind;
    if (kind != TFormValueKind::Integer) {
        EXPECT_EQ(value.Integer(), 0) << where;
    }
    if (kind != TFormValueKind::Float) {
        EXPECT_EQ(value.Float(), 0.0) << where;
        EXPECT_EQ(value.FloatSuffix, 0) << where;
    }
    // Strings and identifiers both keep their contents in Text(), so this check leaves out both
    // kinds.
    if (kind != TFormValueKind::String && kind != TFormValueKind::Identifier) {
        EXPECT_TRUE(value.Text().empty()) << where;
    }
    if (kind != TFormValueKind::Set) {
        EXPECT_TRUE(value.SetItems().empty()) << where;
    }
    if (kind != TFormValueKind::List) {
        EXPECT_TRUE(value.Items().empty()) << where;
    }
    if (kind != TFormValueKind::Collection) {
        EXPECT_TRUE(value.CollectionItems().empty()) << where;
    }
    if (kind != TFormValueKind::Binary) {
        EXPECT_TRUE(value.Bytes().empty()) << where;
    }
    // No test of the kind is needed before these two loops. For a value of another kind the ranges
    // were just expected to be empty, and if they are not, the stray elements get walked and
    // checked as well.
    for (std::size_t i = 0; i < value.Items().size(); ++i)
        CheckValueSpans(tree, value.Items()[i], where + "[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < value.CollectionItems().size(); ++i) {
        const TFormCollectionItem& item = value.CollectionItems()[i];
        CheckSpan(text, tree.Place(item.Span), where + " item");
        // Keywords may be written in any case, so the source is lowered before it is compared with
        // "item" and "end". For a span that doesn't fit, SpanText gives its marker, which fails
        // both comparisons without a throw.
        const std::string source = Lower(SpanText(text, item.Span));
        EXPECT_EQ(source.substr(0, 4), "item") << where;
        // With fewer than three characters, size() - 3 would wrap around and substr would throw.
        // Starting from 0 instead turns that into a plain failed comparison.
        EXPECT_EQ(source.substr(source.size() < 3 ? 0 : source.size() - 3), "end") << where;
        for (const TFormProperty& prop : item.Properties)
            CheckPropertySpans(tree, prop, where + " item");
    }
}

// Every span of the tree lies in the text, with the line and column of its offset.
void CheckObjectSpans(const TFormTree& tree, const TFormObject& obj, const std::string& where) {
    // Every place is worked out again by PosOf from the start of the text, so the cost grows with
    // the number of nodes times the length of the text. Callers with many rounds should run this
    // on a part of them.
    const std::string_view text = tree.Text();
    CheckSpan(text, tree.Place(obj.HeaderSpan), where + " header");
    CheckSpan(text, tree.Place(obj.Span), where);
    // The header opens the object, so both spans start at the same byte, the first of the keyword
    // and not of the indentation before it.
    EXPECT_EQ(obj.HeaderSpan.Begin, obj.Span.Begin);
    const std::string source = Lower(SpanText(text, obj.Span));
    // An object's span has to take in its closing keyword and stop right behind it, so neither
    // trailing white space nor a line end belongs to it.
    EXPECT_EQ(source.substr(source.size() < 3 ? 0 : source.size() - 3), "end") << where;
    for (const TFormProperty& prop : obj.Properties)
        CheckPropertySpans(tree, prop, where + "." + std::string(prop.Name));
    for (const TFormObject& child : obj.Children)
        CheckObjectSpans(tree, child, where + "/" + std::string(child.Name));
}

// Compares names exactly, case included, and gives the first match. The result points into the
// tree's own storage, so the tree has to outlive it. It is null when there is no such property,
// which callers that don't assert rely on not happening.
const TFormProperty* FindProp(const TFormRange<TFormProperty>& props, const std::string& name) {
    for (const TFormProperty& prop : props)
        if (prop.Name == name)
            return &prop;
    return nullptr;
}

// Builds count openings, the middle, then count closings: Nest("(", "1", ")", 2) gives "((1))". An
// empty close leaves the nesting open, which the test of extreme depth uses.
std::string Nest(const std::string& open, const std::string& middle, const std::string& close, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
        s += open;
    s += middle;
    for (int i = 0; i < count; ++i)
        s += close;
    return s;
}

// Each opening is a line of exactly 12 bytes, so behind n openings comes offset 12 * n on line n +
// 1. The row MixedTooDeep computes its insertion point from this, so changing the text here means
// changing that row too.
std::string NestedObjects(int count) { return Nest("object A: T\n", "", "end\n", count); }

} // namespace

// Goes through the shared example once and checks what each value was decoded to. The next test
// looks at the same text but at the spans, so a change to the example has to be carried into both.
TEST(FormParser, ExampleTree) {
    const TFormTree rootTree = ParseFormText(Example, "Unit1.dfm");
    // The tree is kept in a named variable because root and all references taken below point into
    // it.
    const TFormObject& root = rootTree.Root();
    EXPECT_EQ(root.Kind, TFormObjectKind::Object);
    EXPECT_EQ(root.Name, "DataModule1");
    EXPECT_EQ(root.ClassName, "TDataModule");
    EXPECT_FALSE(root.Position.has_value());
    ASSERT_EQ(root.Properties.size(), 18u);

    // The return type is spelled out because plain deduction would drop the reference and copy the
    // value. An ASSERT can't be used in a function that returns something, so a missing property
    // is reported by ADD_FAILURE and an empty value is handed back, which lets the remaining
    // checks run.
    auto prop = [&](const std::string& name) -> const TFormValue& {
        const TFormProperty* p = FindProp(root.Properties, name);
        if (p == nullptr) {
            ADD_FAILURE() << "no property " << name;
            // Static, so that the returned reference is still valid after the lambda has ended.
            static const TFormValue none;
            return none;
        }
        return p->Value;
    };
    EXPECT_EQ(prop("OldCreateOrder").Kind, TFormValueKind::Identifier);
    EXPECT_EQ(prop("OldCreateOrder").Text(), "False");
    EXPECT_EQ(prop("Height").Kind, TFormValueKind::Integer);
    EXPECT_EQ(prop("Height").Integer(), 150);
    EXPECT_EQ(prop("Left").Integer(), -1);
    // Written as $7F in the source: the dollar sign starts a hexadecimal integer, and the tree
    // keeps just the number, 127.
    EXPECT_EQ(prop("Tag").Integer(), 0x7F);
    EXPECT_EQ(prop("Caption").Kind, TFormValueKind::String);
    // The source is 'It''s '#13#10'done'. The doubled quote becomes one, the two codes become CR
    // and LF, and the pieces that touch each other are joined into one string.
    EXPECT_EQ(prop("Caption").Text(), "It's \r\ndone");
    // Two quoted pieces joined by a plus sign across a line break. The value has no trace of the
    // break or of the indentation between them.
    EXPECT_EQ(prop("Hint").Text(), "first part second part");
    EXPECT_EQ(prop("Font.Name").Text(), "Tahoma");
    EXPECT_EQ(prop("Value").Kind, TFormValueKind::Float);
    EXPECT_EQ(prop("Value").Float(), 1.5);
    EXPECT_EQ(prop("Value").FloatSuffix, 0);
    EXPECT_EQ(prop("Big").Float(), -2500.0);
    EXPECT_EQ(prop("Money").Float(), 12.34);
    // The suffix letter is kept beside the number and doesn't scale it: 12.34c is 12.34 with 'c',
    // whereas a float without a suffix has 0 there.
    EXPECT_EQ(prop("Money").FloatSuffix, 'c');
    EXPECT_EQ(prop("Anchors").Kind, TFormValueKind::Set);
    EXPECT_EQ(Names(prop("Anchors").SetItems()), (std::vector<std::string>{"akLeft", "akTop"}));
    EXPECT_EQ(prop("Empty").Kind, TFormValueKind::Set);
    EXPECT_TRUE(prop("Empty").SetItems().empty());
    const TFormValue& lines = prop("Lines.Strings");
    EXPECT_EQ(lines.Kind, TFormValueKind::List);
    ASSERT_EQ(lines.Items().size(), 2u);
    EXPECT_EQ(lines.Items()[0].Text(), "one");
    EXPECT_EQ(lines.Items()[1].Text(), "two");
    EXPECT_EQ(prop("DataSet").Text(), "ClientDataSet1");
    EXPECT_EQ(prop("Other").Kind, TFormValueKind::Identifier);
    // A dotted name is one identifier, with the dot as part of its text.
    EXPECT_EQ(prop("Other").Text(), "Form2.Table1");
    EXPECT_EQ(prop("Picture.Data").Kind, TFormValueKind::Binary);
    // No byte of this value is zero, so the string can be built from a plain literal. The six
    // bytes come from two source lines, whose break falls between the fourth and the fifth.
    EXPECT_EQ(prop("Picture.Data").Bytes(), std::string("\x0A\x1B\x2C\x3D\x4E\x5F"));
    const TFormValue& defs = prop("FieldDefs");
    EXPECT_EQ(defs.Kind, TFormValueKind::Collection);
    ASSERT_EQ(defs.CollectionItems().size(), 2u);
    EXPECT_FALSE(defs.CollectionItems()[0].Order.has_value());
    ASSERT_EQ(defs.CollectionItems()[0].Properties.size(), 2u);
    EXPECT_EQ(defs.CollectionItems()[0].Properties[0].Name, "Name");
    EXPECT_EQ(defs.CollectionItems()[0].Properties[0].Value.Text(), "ID");
    EXPECT_EQ(defs.CollectionItems()[0].Properties[1].Value.Text(), "ftInteger");
    EXPECT_EQ(defs.CollectionItems()[1].Properties[1].Name, "Size");
    EXPECT_EQ(defs.CollectionItems()[1].Properties[1].Value.Integer(), 255);
    EXPECT_EQ(prop("NoItems").Kind, TFormValueKind::Collection);
    EXPECT_TRUE(prop("NoItems").CollectionItems().empty());

    ASSERT_EQ(root.Children.size(), 4u);
    EXPECT_EQ(root.Children[0].Kind, TFormObjectKind::Object);
    EXPECT_EQ(root.Children[0].Name, "Label1");
    EXPECT_EQ(root.Children[0].ClassName, "TLabel");
    // The position is optional, and the comparison holds only if one is present and equal to 0.
    // That sets "[0]" apart from the root, which has no position at all.
    EXPECT_EQ(root.Children[0].Position, 0);
    ASSERT_EQ(root.Children[0].Properties.size(), 1u);
    EXPECT_EQ(root.Children[0].Properties[0].Value.Text(), "Ünïcödé text");
    EXPECT_EQ(root.Children[1].Kind, TFormObjectKind::Inherited);
    EXPECT_EQ(root.Children[1].Name, "Button1");
    EXPECT_EQ(root.Children[2].Kind, TFormObjectKind::Inline);
    EXPECT_EQ(root.Children[2].ClassName, "TFrame1");
    // With a single name in the header, that name is the class and the object's own name stays
    // empty.
    EXPECT_EQ(root.Children[3].Name, "");
    EXPECT_EQ(root.Children[3].ClassName, "TLabel");
    EXPECT_TRUE(root.Children[3].Properties.empty());
}

TEST(FormParser, ValueSpansAreExactSource) {
    const TFormTree rootTree = ParseFormText(Example, "Unit1.dfm");
    const TFormObject& root = rootTree.Root();
    // The right side is the raw source of each value: quotes, doubled quotes, codes, the dollar
    // sign and the inner line breaks all belong to the span even where the decoded value no longer
    // has them.
    const std::pair<const char*, const char*> expected[] = {
        {"OldCreateOrder", "False"},
        {"Height", "150"},
        {"Left", "-1"},
        {"Tag", "$7F"},
        {"Caption", "'It''s '#13#10'done'"},
        {"Hint", "'first part' +\n    ' second part'"},
        {"Font.Name", "'Tahoma'"},
        {"Value", "1.5"},
        {"Big", "-2.5E3"},
        {"Money", "12.34c"},
        {"Anchors", "[akLeft, akTop]"},
        {"Empty", "[]"},
        {"Lines.Strings", "(\n    'one'\n    'two')"},
        {"DataSet", "ClientDataSet1"},
        {"Other", "Form2.Table1"},
        {"Picture.Data", "{\n    0A1B2C3D\n    4E5F}"},
        {"FieldDefs", "<\n    item\n      Name = 'ID'\n      DataType = ftInteger\n    end\n    item\n"
                      "      Name = 'Title'\n      Size = 255\n    end>"},
        {"NoItems", "<>"},
    };
    for (const auto& [name, source] : expected) {
        const TFormProperty* prop = FindProp(root.Properties, name);
        ASSERT_NE(prop, nullptr) << name;
        EXPECT_EQ(SpanText(Example, prop->Value.Span), source) << name;
        EXPECT_EQ(SpanText(Example, rootTree.NameSpan(*prop)), name);
        // The property's span covers the spacing around the equals sign as it stands in the
        // source. The comparison works because the example puts one space on either side of it.
        EXPECT_EQ(SpanText(Example, rootTree.Span(*prop)), std::string(name) + " = " + source);
    }
    const TFormValue& lines = FindProp(root.Properties, "Lines.Strings")->Value;
    EXPECT_EQ(SpanText(Example, lines.Items()[0].Span), "'one'");
    EXPECT_EQ(SpanText(Example, lines.Items()[1].Span), "'two'");
    const TFormValue& defs = FindProp(root.Properties, "FieldDefs")->Value;
    // An item's span runs from its own keyword to its own end. The indentation before it and the
    // closing '>' of the collection stay outside.
    EXPECT_EQ(SpanText(Example, defs.CollectionItems()[0].Span),
              "item\n      Name = 'ID'\n      DataType = ftInteger\n    end");
    EXPECT_EQ(SpanText(Example, rootTree.Span(defs.CollectionItems()[1].Properties[1])), "Size = 255");
    EXPECT_EQ(SpanText(Example, defs.CollectionItems()[1].Properties[1].Value.Span), "255");

    EXPECT_EQ(SpanText(Example, root.HeaderSpan), "object DataModule1: TDataModule");
    EXPECT_EQ(root.Span.Begin, 0u);
    EXPECT_EQ(SpanText(Example, root.Span), Example.substr(0, Example.size() - 1)); // all but the last LF
    // The position in brackets is part of the header, so replacing the header's span replaces the
    // position with it.
    EXPECT_EQ(SpanText(Example, root.Children[0].HeaderSpan), "object Label1: TLabel [0]");
    EXPECT_EQ(SpanText(Example, root.Children[0].Span),
              "object Label1: TLabel [0]\n    Caption = 'Ünïcödé text'\n  end");
    EXPECT_EQ(SpanText(Example, root.Children[0].Properties[0].Value.Span), "'Ünïcödé text'");
    EXPECT_EQ(SpanText(Example, root.Children[1].HeaderSpan), "inherited Button1: TButton");
    EXPECT_EQ(SpanText(Example, root.Children[2].Span), "inline Frame1: TFrame1\n  end");
    EXPECT_EQ(SpanText(Example, root.Children[3].HeaderSpan), "object TLabel");

    // The comparisons above pick out single spans. This walk covers every node of the tree and
    // also compares lines and columns.
    CheckObjectSpans(rootTree, root, "root");
}

namespace {

// A property as the table below writes it: Name=value@its span's text, a string's value in
// quotes, a float's as printed.
std::string Written(const std::string& text, const TFormProperty& prop) {
    // The value is printed by its kind and followed by its source text, so one string shows both
    // what was read and from where. Tag = $7F would give "Tag=127@$7F".
    const TFormValue& value = prop.Value;
    std::string written = std::string(prop.Name) + "=";
    switch (value.Kind) {
    case TFormValueKind::Integer:
        written += std::to_string(value.Integer());
        break;
    case TFormValueKind::Float:
        // std::to_string prints six digits after the point, which is why the table has 1.500000
        // for 1.5.
        written += std::to_string(value.Float());
        break;
    case TFormValueKind::String:
        written += "'" + std::string(value.Text()) + "'";
        break;
    case TFormValueKind::Identifier:
        written += std::string(value.Text());
        break;
    case TFormValueKind::Set:
        written += "[";
        // The last element is recognised by the address of its text and not by its contents, so a
        // set that names the same thing twice still gets its comma as long as the two views lie at
        // different addresses. For an empty set the loop body doesn't run, so back() isn't called
        // on an empty range.
        for (std::string_view element : value.SetItems())
            written += std::string(element) + (element.data() == value.SetItems().back().data() ? "" : ",");
        written += "]";
        break;
    default:
        // Lists, collections and binary values are not written out here. For them the table pins
        // down the span alone, as in "A=<other>@(x)".
        written += "<other>";
        break;
    }
    return written + "@" + SpanText(text, value.Span);
}

} // namespace

// Most lines are `Name = value` of one token, which the parser reads as a whole line; each way
// such a line ends or goes on reads as its tokens say.
TEST(FormParser, CommonLinesReadAsTheirTokens) {
    // The rows vary what follows the value: a line end, a plus sign on the same or the next line,
    // a touching code, or another property on the same line. A keyword before an equals sign names
    // a property, so "end = 1" closes nothing. Integers of 18 and 19 digits have to come out
    // exact, and -$10 is read as -16.
    const struct {
        std::string Body;
        std::vector<std::string> Properties;
    } cases[] = {
        {"  P = 5\n  Q = 'x'\n  R = abc", {"P=5@5", "Q='x'@'x'", "R=abc@abc"}},
        {"  P = 5\r\n  Q = 'x'\r\n  R = abc\r", {"P=5@5", "Q='x'@'x'", "R=abc@abc"}},
        {"  P=5\n  Q =5\n  R= 5\n  S\t=\t5\n  T  =  5", {"P=5@5", "Q=5@5", "R=5@5", "S=5@5", "T=5@5"}},
        {"  Font.Name = Form1.Table1\n  N = -11", {"Font.Name=Form1.Table1@Form1.Table1", "N=-11@-11"}},
        {"  S = 'a' +\n    'b'\n  T = 'c'\n    + 'd'", {"S='ab'@'a' +\n    'b'", "T='cd'@'c'\n    + 'd'"}},
        {"  S = 'a'#13\n  T = 'it''s'\n  U = ''", {"S='a\r'@'a'#13", "T='it's'@'it''s'", "U=''@''"}},
        {"  end = 1\n  Object = 2\n  INLINE = x\n  item = 'y'",
         {"end=1@1", "Object=2@2", "INLINE=x@x", "item='y'@'y'"}},
        {"  N = 123456789012345678\n  M = 1234567890123456789\n  H = -$10",
         {"N=123456789012345678@123456789012345678", "M=1234567890123456789@1234567890123456789", "H=-16@-$10"}},
        {"  F = 1.5\n  G = 2s\n  A = (x)\n  B = 7", {"F=1.500000@1.5", "G=2.000000@2s", "A=<other>@(x)", "B=7@7"}},
        {"  A = []\n  B = [ ]\n  C = [x]\n  D = [akLeft, akTop]\n  E = [ 1,-2 ,Form1.x\n ]",
         {"A=[]@[]", "B=[]@[ ]", "C=[x]@[x]", "D=[akLeft,akTop]@[akLeft, akTop]",
          "E=[1,-2,Form1.x]@[ 1,-2 ,Form1.x\n ]"}},
        {"  A = [$1F, 1234567890123456789]", {"A=[$1F,1234567890123456789]@[$1F, 1234567890123456789]"}},
        {"  P = 5 Q = 'x' R = y", {"P=5@5", "Q='x'@'x'", "R=y@y"}},
    };
    for (const auto& c : cases) {
        // A line feed is put behind the body, so a body that ends in CR gets a CR LF there. The
        // closing keyword has no line end after it, which makes it also the end of the text.
        const std::string text = "object A: T\n" + c.Body + "\nend";
        SCOPED_TRACE(text);
        const TFormTree tree = ParseFormText(text, "a.dfm");
        std::vector<std::string> written;
        for (const TFormProperty& prop : tree->Properties)
            written.push_back(Written(text, prop));
        // The whole list is compared at once, so a property that is missing, split or read twice
        // fails the row as well as a wrong value does.
        EXPECT_EQ(written, c.Properties);
        CheckObjectSpans(tree, tree.Root(), "root");
    }
}

// Offsets count bytes while columns count characters, and the two drift apart behind the first
// character of more than one byte. Columns start at 1: before the value of Tag stand two spaces
// and "Tag = ", eight characters, so the value is at column 9.
TEST(FormParser, SpanPositionsCountCharacters) {
    const std::string text = "object A: T\n  Caption = 'Ünï' + #13\n  Tag = 1\nend";
    const TFormTree rootTree = ParseFormText(text, "x.dfm");
    const TFormObject& root = rootTree.Root();
    const TFormValue& tag = root.Properties[1].Value;
    EXPECT_EQ(rootTree.Position(tag.Span.Begin).Line, 3);
    EXPECT_EQ(rootTree.Position(tag.Span.Begin).Column, 9);
    const TFormValue& caption = root.Properties[0].Value;
    EXPECT_EQ(rootTree.Position(caption.Span.Begin).Column, 13);
    EXPECT_EQ(rootTree.Position(caption.Span.End).Column, 24); // 'Ünï' + #13 is 11 characters in 13 bytes
    // The quoted piece has 5 characters in 7 bytes, since two of its letters take two bytes each.
    // The plus sign with its spaces and the code add 3 bytes each, which makes 13.
    EXPECT_EQ(caption.Span.End - caption.Span.Begin, 13u);
    CheckObjectSpans(rootTree, root, "root");
}

// Shows what the spans are good for: an editor can swap one value in the text and leave every
// other byte alone.
TEST(FormParser, ReplacingOneValueLeavesTheRestAlone) {
    const TFormTree rootTree = ParseFormText(Example, "Unit1.dfm");
    const TFormObject& root = rootTree.Root();
    const TFormProperty* caption = FindProp(root.Properties, "Caption");
    ASSERT_NE(caption, nullptr);
    // The edit is made on a copy, because the comparisons at the end still need the example
    // unchanged.
    std::string edited = Example;
    // The span's offsets count bytes from the start of the text and can go straight into replace.
    // They hold for the text as it was parsed; after the edit, anything behind the value has
    // moved.
    edited.replace(caption->Value.Span.Begin, caption->Value.Span.End - caption->Value.Span.Begin, "'New'");
    const TFormTree againTree = ParseFormText(edited, "Unit1.dfm");
    const TFormObject& again = againTree.Root();
    EXPECT_EQ(FindProp(again.Properties, "Caption")->Value.Text(), "New");
    EXPECT_EQ(FindProp(again.Properties, "Hint")->Value.Text(), "first part second part");
    const std::size_t before = caption->Value.Span.Begin;
    EXPECT_EQ(edited.substr(0, before), Example.substr(0, before));
    // The new value, quotes included, is 5 bytes long, so before + 5 is the first byte behind it.
    // From there on the edited text has to match the example from the old value's end.
    EXPECT_EQ(edited.substr(before + 5), Example.substr(caption->Value.Span.End));
}

// One list holds a value of nearly every shape: an integer, a list with a string and a set, an
// empty list, a collection whose item has a list of its own, and a binary value. The binary value
// comes last and touches the closing parenthesis.
TEST(FormParser, NestedValues) {
    const std::string text = "object A: T\n"
                             "  L = (\n    1\n    (\n      'x'\n      [a])\n    ()\n    <\n      item [3]\n"
                             "        Sub = (\n          2.5)\n      end>\n    {00FF})\nend\n";
    const TFormTree rootTree = ParseFormText(text, "x.dfm");
    const TFormObject& root = rootTree.Root();
    const TFormValue& list = root.Properties.at(0).Value;
    ASSERT_EQ(list.Items().size(), 5u);
    EXPECT_EQ(list.Items()[0].Integer(), 1);
    ASSERT_EQ(list.Items()[1].Kind, TFormValueKind::List);
    EXPECT_EQ(list.Items()[1].Items().at(0).Text(), "x");
    EXPECT_EQ(Names(list.Items()[1].Items().at(1).SetItems()), std::vector<std::string>{"a"});
    EXPECT_EQ(list.Items()[2].Kind, TFormValueKind::List);
    EXPECT_TRUE(list.Items()[2].Items().empty());
    EXPECT_EQ(SpanText(text, list.Items()[2].Span), "()");
    ASSERT_EQ(list.Items()[3].Kind, TFormValueKind::Collection);
    // The number in brackets behind the item keyword is the item's order, optional like an
    // object's position.
    EXPECT_EQ(list.Items()[3].CollectionItems().at(0).Order, 3);
    EXPECT_EQ(list.Items()[3].CollectionItems()[0].Properties.at(0).Value.Items().at(0).Float(), 2.5);
    // The length is given because the first byte is zero: built from the literal alone, the string
    // would end there and be empty.
    EXPECT_EQ(list.Items()[4].Bytes(), std::string("\x00\xFF", 2));
    CheckObjectSpans(rootTree, root, "root");
}

// Sibling objects and items parse their properties into the same storage, one after the
// other: nothing of one may show in the next.
TEST(FormParser, EachValueHoldsOnlyItsOwnKind) {
    // The two blocks use the same property names in the same order but with a different kind under
    // each name: A is a float with a suffix here and a string there, B a set and then an integer,
    // and so on. Storage that is reused slot by slot therefore meets a change of kind in each of
    // them.
    const std::string first = "    A = 1.5c\n    B = [x]\n    C = (1)\n    D = <item X = 1 end>\n    E = {00}\n"
                              "    F = 'text'\n    G = 7\n";
    // This block has eight properties against the seven of the first, so reused storage also has
    // to grow and shrink between neighbours.
    const std::string second = "    A = 'a'\n    B = 1\n    C = ident\n    D = 2.5\n    E = []\n    F = ()\n"
                               "    G = <>\n    H = {}\n";
    const std::string text = "object R: T\n  object A: T\n" + first + "  end\n  object B: T\n" + second +
                             "  end\n  object C: T\n" + first + "  end\n  L = 1\nend\n";
    EXPECT_THROW(ParseFormText(text, "x.dfm"), EParserError); // a property after children
    // The blocks alternate twice over, first as items of a collection and then as children, so
    // both ways of holding properties go through the change from one block to the other and the
    // children also go back again.
    const std::string good = "object R: T\n  C = <\n    item\n" + first + "    end\n    item\n" + second +
                             "    end>\n  object A: T\n" + first + "  end\n  object B: T\n" + second +
                             "  end\n  object C: T\n" + first + "  end\nend\n";
    const TFormTree rootTree = ParseFormText(good, "x.dfm");
    const TFormObject& root = rootTree.Root();
    // This is where the mixing would be caught, since the walk asks each value for the contents of
    // all kinds that are not its own. The checks below it sample a few values directly.
    CheckObjectSpans(rootTree, root, "root");
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[1].Properties.at(0).Value.Text(), "a");
    EXPECT_EQ(root.Children[1].Properties.at(1).Value.Integer(), 1);
    EXPECT_EQ(root.Children[2].Properties.at(0).Value.FloatSuffix, 'c');
    EXPECT_EQ(root.Properties.at(0).Value.CollectionItems().at(1).Properties.size(), 8u);
}

// A keyword in any case works as one, yet the same word followed by an equals sign is a property's
// name. In the item, "end = 4" is a property and the "End" behind it closes the item. Names keep
// the case they have in the source.
TEST(FormParser, KeywordsIgnoreCaseAndNameProperties) {
    const std::string text = "OBJECT A: T\n"
                             "  End = 1\n"
                             "  Object = 2\n"
                             "  inline = 3\n"
                             "  Items = <\n    ITEM\n      end = 4\n    End>\n"
                             "  Inherited B: T\n  END\n"
                             "  INLINE C: T\n  eNd\n"
                             "End";
    const TFormTree rootTree = ParseFormText(text, "x.dfm");
    const TFormObject& root = rootTree.Root();
    ASSERT_EQ(root.Properties.size(), 4u);
    EXPECT_EQ(root.Properties[0].Name, "End");
    EXPECT_EQ(root.Properties[1].Name, "Object");
    EXPECT_EQ(root.Properties[2].Name, "inline");
    EXPECT_EQ(root.Properties[3].Value.CollectionItems().at(0).Properties.at(0).Name, "end");
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].Kind, TFormObjectKind::Inherited);
    EXPECT_EQ(root.Children[1].Kind, TFormObjectKind::Inline);
}

// The mark moves the offsets by three bytes but not the columns: the root begins at offset 3 and
// column 1. Each CR LF is one line end, and white space behind the root is accepted.
TEST(FormParser, ByteOrderMarkCrLfAndTrailingWhiteSpace) {
    const std::string text = "\xEF\xBB\xBFobject A: T\r\n  Tag = 1\r\nend\r\n\r\n  \t";
    const TFormTree rootTree = ParseFormText(text, "x.dfm");
    const TFormObject& root = rootTree.Root();
    EXPECT_EQ(root.Span.Begin, 3u);
    EXPECT_EQ(rootTree.Position(root.Span.Begin).Column, 1);
    EXPECT_EQ(rootTree.Position(rootTree.Span(root.Properties.at(0)).Begin).Line, 2);
    EXPECT_EQ(SpanText(text, rootTree.Span(root.Properties[0])), "Tag = 1");
    EXPECT_EQ(rootTree.Position(root.Span.End).Line, 3);
    CheckObjectSpans(rootTree, root, "root");
}

TEST(FormParser, LinesAskedInTheTextsOrderAreCountedAsTheSlowWayCountsThem) {
    // Lines of every length from none to beyond what one step of the count reads, blank runs,
    // and offsets close to the text's end, each asked for in order.
    std::mt19937 random(17);
    std::string text = "object A: TB\n";
    for (int i = 0; i < 400; ++i) {
        // Lengths run from 0 to 39, with 700 on each fiftieth line. The blank runs on each seventh
        // line put several line ends next to each other.
        const std::size_t length = i % 50 == 0 ? 700 : random() % 40;
        text += i % 7 == 0 ? "\n\n\n" : "";
        text += "  P" + std::to_string(i) + " = '" + std::string(length, 'x') + "'\n";
    }
    text += "end\n";
    for (const std::size_t step : {std::size_t{1}, std::size_t{13}, std::size_t{97}}) {
        // Each step size starts with a newly parsed tree, so an answer worked out in one pass
        // can't help the next.
        const TFormTree tree = ParseFormText(text, "lines.dfm");
        // The end of the text is itself a place that can be asked for, hence the <=. Step 1 asks
        // for each byte, and the larger steps jump over whole lines at times.
        for (std::size_t offset = 0; offset <= text.size(); offset += step)
            ASSERT_EQ(tree.Line(static_cast<std::uint32_t>(offset)), PosOf(text, offset).Line)
                << "at offset " << offset << " asked every " << step;
        // With steps of 13 and 97 the loop may stop short of the last offset, so the end is asked
        // for separately.
        EXPECT_EQ(tree.Line(static_cast<std::uint32_t>(text.size())), PosOf(text, text.size()).Line);
    }
}

// CR, LF and CR LF each end a line wherever they fall in the count's steps, also where a CR LF
// straddles two steps or the offset asked for, forwards and backwards (the index of lines).
TEST(FormParser, EveryLineEndCountsOneLineForwardsAndBackwards) {
    std::mt19937 random(29);
    const char* const ends[] = {"\n", "\r\n", "\r"};
    std::string text = "object A: TB\r";
    for (int i = 0; i < 300; ++i) {
        // Most lines are short, from 0 to 19 characters, so that line ends fall at ever different
        // distances. One in forty has 100, which leaves a long stretch without any.
        const std::size_t length = i % 40 == 0 ? 100 : random() % 20;
        // The byte \xA3 can't begin a UTF-8 sequence, so each one counts as a character of its
        // own. Two thirds of the lines are made of it, which puts bytes above the ASCII range
        // between the line ends.
        text += "  P" + std::to_string(i) + " = '" + std::string(length, i % 3 == 0 ? 'x' : '\xA3') + "'";
        text += ends[random() % 3];
        // Adds up to two lone CRs before a CR LF. In "\r\r\n" the first CR is a line end and the
        // other two bytes are one more, so the run counts as two lines.
        if (i % 11 == 0)
            text += std::string(random() % 3, '\r') + "\r\n";
    }
    text += "end\r\n";
    const TFormTree forwards = ParseFormText(text, "ends.dfm");
    for (std::size_t offset = 0; offset <= text.size(); ++offset) {
        // Both neighbours are looked at only where they exist: offset 0 has no byte before it, and
        // the offset at the end of the text has none after it.
        if (offset > 0 && text[offset - 1] == '\r' && offset < text.size() && text[offset] == '\n')
            continue; // within a CR LF: no place of a token
        const TSourcePos expected = PosOf(text, offset);
        ASSERT_EQ(forwards.Line(static_cast<std::uint32_t>(offset)), expected.Line) << "at offset " << offset;
        ASSERT_EQ(forwards.Position(static_cast<std::uint32_t>(offset)).Column, expected.Column) << offset;
    }
    // Parsed again, so that the backward pass starts on a tree that hasn't answered anything yet.
    const TFormTree backwards = ParseFormText(text, "ends.dfm");
    // The offset is compared with 0 first and then lowered, so the body sees text.size() down to
    // 0. A plain countdown with >= 0 wouldn't end, as the type is unsigned.
    for (std::size_t offset = text.size() + 1; offset-- > 0;) {
        if (offset > 0 && text[offset - 1] == '\r' && offset < text.size() && text[offset] == '\n')
            continue;
        ASSERT_EQ(backwards.Line(static_cast<std::uint32_t>(offset)), PosOf(text, offset).Line)
            << "asked backwards, at offset " << offset;
    }
}

TEST(FormParser, NestingUpTo256LevelsIsAccepted) {
    const TFormTree rootTree = ParseFormText(NestedObjects(256), "x.dfm");
    const TFormObject& root = rootTree.Root();
    int depth = 1;
    // Follows the first child from level to level. The root is counted before the loop, so depth
    // starts at 1.
    for (const TFormObject* o = &root; !o->Children.empty(); o = &o->Children[0])
        ++depth;
    EXPECT_EQ(depth, 256);
    // An object and 255 lists make 256 levels; so do an object and 255 collections.
    EXPECT_NO_THROW(ParseFormText("object A: T\n  L = " + Nest("(", "1", ")", 255) + "\nend", "x.dfm"));
    // One pair of angle brackets is one level, and the item inside it adds none: 255 collections
    // and the object around them reach the limit of 256 exactly.
    EXPECT_NO_THROW(ParseFormText("object A: T\n  C = " + Nest("<item X = ", "1", " end>", 255) + "\nend", "x.dfm"));
}

// Takes each kind of nesting far beyond the limit. The error has to be raised on the way down, at
// the first level that is too many, before the depth can use up the stack.
TEST(FormParser, HostileDepthIsAnErrorNotACrash) {
    for (const std::string& text : {"object A: T\n  L = " + std::string(1000000, '('), NestedObjects(100000),
                                    "object A: T\n  C = " + Nest("<item X = ", "", "", 100000)}) {
        try {
            ParseFormText(text, "x.dfm");
            FAIL() << "accepted";
        } catch (const EParserError& e) {
            // Two of the three texts also lack all their closings. The reason is still the depth,
            // because that level is reached long before the end of the text.
            EXPECT_EQ(e.Reason, "nesting deeper than 256 levels");
        }
    }
}

// The limit applies to the decoded value. A string of plain characters is as long as its source,
// whereas a binary value takes two hex digits for a byte and so needs twice the text. The rows
// StringTooLong and BinaryTooLong go one byte over the same limit.
TEST(FormParser, StringAndBinaryOfExactly64MiBAreAccepted) {
    const std::string text = "object A: T\n  S = '" + std::string(MaxFormValueBytes, 'x') + "'\n" + "  B = {" +
                             std::string(2 * MaxFormValueBytes, 'A') + "}\nend";
    const TFormTree rootTree = ParseFormText(text, "x.dfm");
    const TFormObject& root = rootTree.Root();
    EXPECT_EQ(root.Properties.at(0).Value.Text().size(), MaxFormValueBytes);
    EXPECT_EQ(root.Properties.at(1).Value.Bytes().size(), MaxFormValueBytes);
}

// Random damage to the example gives a tree or an EParserError, never anything else; and the
// spans of every tree it gives lie in the text.
TEST(FormParser, DamagedTextNeverCrashes) {
    std::mt19937 random(12345);
    // Mostly characters that mean something to the lexer, along with line ends and three bytes
    // that don't form valid UTF-8 by themselves. Edits drawn from these hit the grammar far more
    // often than random bytes would.
    const std::string alphabet = "'#$+-.=:[]()<>{},0123456789aAeEcdsx \n\r\t\x80\xC3\xFF";
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = Example;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position can equal the size, which is a valid place to insert and lets the text
            // grow at its end. It also keeps the divisor from being 0 when an earlier edit has cut
            // the text down to nothing.
            const std::size_t at = random() % (text.size() + 1);
            switch (random() % 4) {
            case 0:
                text.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1 + random() % 8);
                break;
            case 2:
                // At the size itself there is no character to overwrite, so that draw changes
                // nothing.
                if (at < text.size())
                    text[at] = alphabet[random() % alphabet.size()];
                break;
            default:
                // Cuts the text off, and edits that follow in the same round work on what is left.
                text.resize(at);
                break;
            }
        }
        try {
            // Only EParserError is caught around this call. An exception of any other type goes on
            // to the test framework and fails the test.
            const TFormTree rootTree = ParseFormText(text, "x.dfm");
            const TFormObject& root = rootTree.Root();
            ++parsed;
            ASSERT_LE(root.Span.End, text.size());
            // The full walk recounts each position from the start of the text, so it is run on one
            // round in sixteen. The bound on the root's span is checked in all of them.
            if (round % 16 == 0)
                CheckObjectSpans(rootTree, root, "root");
        } catch (const EParserError& e) {
            ASSERT_GE(e.Line, 1);
            ASSERT_GE(e.Column, 1);
            ASSERT_FALSE(e.Reason.empty());
        }
    }
    // If every damaged text were rejected, the span checks above wouldn't have run and the test
    // would pass without saying anything about trees. This makes sure that enough of them were
    // parsed.
    EXPECT_GT(parsed, 100);
}

// ---------------------------------------------------------------------------------------------
// Malformed input: every row gives an EParserError at that line and column, its reason holding
// the text.

namespace {

// One malformed text with the place and wording of its error. The name appears in the trace when
// the row fails, and the line and column count from 1, as in the error itself.
struct TMalformed {
    std::string Name;
    std::string Input;
    int Line;
    int Column;
    std::string Reason; // a substring of the reason
};

std::string Obj(const std::string& body) { return "object A: T\n" + body + "\nend\n"; }

std::vector<TMalformed> MalformedInputs() {
    // Built from a count and a character, as a literal "\0" would be taken for an empty C string
    // and the byte would be lost from the rows that join it in.
    const std::string Zero(1, '\0');
    return {
        // The root object
        {"EmptyText", "", 1, 1, "expected 'object', 'inherited' or 'inline' but found end of file"},
        {"OnlyWhiteSpace", " \r\n\t ", 2, 3, "expected 'object', 'inherited' or 'inline' but found end of file"},
        {"NoObjectKeyword", "form A: T\nend", 1, 1, "expected 'object', 'inherited' or 'inline' but found 'form'"},
        {"RootIsAValue", "'text'", 1, 1, "but found a string"},
        {"TextAfterRoot", "object A: T\nend\nx", 3, 1, "expected end of file but found 'x'"},
        {"SecondRoot", "object A: T\nend\nobject B: T\nend", 3, 1, "expected end of file but found 'object'"},
        {"GarbageAfterRoot", "object A: T\nend %", 2, 5, "invalid character '%'"},
        // Headers
        {"HeaderWithoutNames", "object = 1\nend", 1, 8, "expected an object name or class name but found '='"},
        {"HeaderAtEndOfFile", "object", 1, 7, "expected an object name or class name but found end of file"},
        {"DottedObjectName", "object A.B: T\nend", 1, 8, "expected an object name or class name but found 'A.B'"},
        {"MissingClassName", "object A: 5\nend", 1, 11, "expected a class name but found '5'"},
        {"DottedClassName", "object A: X.T\nend", 1, 11, "expected a class name but found 'X.T'"},
        {"PositionNotInteger", "object A: T [x]\nend", 1, 14, "expected an integer but found 'x'"},
        {"PositionUnclosed", "object A: T [1\nend", 2, 1, "expected ']' but found 'end'"},
        {"ChildHeaderBroken", Obj("  object B: (\n  end"), 2, 13, "expected a class name but found '('"},
        // Object bodies
        {"MissingEquals", Obj("  Left\n  Caption = 'x'"), 3, 3, "expected '=' but found 'Caption'"},
        {"MissingEqualsBeforeString", Obj("  Caption 'x'"), 2, 11, "expected '=' but found a string"},
        {"MissingEnd", "object A: T\n  Left = 1\n", 3, 1, "expected 'end' but found end of file"},
        {"MissingChildEnd", "object A: T\n  object B: T\n", 3, 1, "expected 'end' but found end of file"},
        {"BodyStartsWithSymbol", Obj("  = 1"), 2, 3, "expected a property name, 'object' or 'end' but found '='"},
        {"BodyNumberAfterChild", Obj("  object B: T\n  end\n  5"), 4, 3,
         "expected 'object', 'inherited', 'inline' or 'end' but found '5'"},
        {"PropertyAfterChild", Obj("  object B: T\n  end\n  Left = 1"), 4, 3,
         "properties must come before child objects"},
        {"MissingValue", Obj("  Left = )"), 2, 10, "expected a value but found ')'"},
        {"ValueAtEndOfFile", "object A: T\n  Left =", 2, 9, "expected a value but found end of file"},
        {"StrayPlus", Obj("  Left = +5"), 2, 10, "expected a value but found '+'"},
        {"StrayClosingBrace", Obj("  Left = }"), 2, 10, "invalid character '}'"},
        // Characters
        {"InvalidCharacter", Obj("  Left = %"), 2, 10, "invalid character '%'"},
        {"InvalidCharacterSemicolon", Obj("  Left = 1;"), 2, 11, "invalid character ';'"},
        {"ControlCharacter", Obj("  \x01"), 2, 3, "invalid character #1"},
        {"NulByte", std::string("object A: T\n\0end", 16), 2, 1, "invalid character #0"},
        // A zero byte names the file as binary wherever it is, before any other error; the
        // column counts bytes.
        {"NulInString", Obj("  Caption = 'a" + Zero + "b'"), 2, 15, "the file holds binary data"},
        {"NulInLongString", Obj("  Caption = '" + std::string(20, 'x') + Zero + "'"), 2, 34,
         "invalid character #0 at offset 45"},
        {"NulInDecodedString", Obj("  Caption = 'it''s" + Zero + "'#13"), 2, 19, "the file holds binary data"},
        {"NulInUnterminatedString", Obj("  Caption = 'a" + Zero), 2, 15, "the file holds binary data"},
        {"NulAfterAnError", Obj("  Left = %\n  Caption = '" + Zero + "'"), 3, 14, "the file holds binary data"},
        {"NulFirst", Zero + "object A: T\nend", 1, 1, "the file holds binary data"},
        {"NulAfterTheRoot", "object A: T\nend\n'" + Zero + "'", 3, 2, "the file holds binary data"},
        {"DanglingDot", Obj("  Font. = 1"), 2, 7, "invalid character '.'"},
        {"DotBeforeDigit", Obj("  Font.1 = 1"), 2, 7, "invalid character '.'"},
        {"ColumnsCountCharacters", Obj("  Caption = '\xC3\x9Cn\xC3\xAF' %"), 2, 19, "invalid character '%'"},
        {"CrLfLineBreaks", "object A: T\r\n  Tag = 1\r\n  Left = %\r\nend", 3, 10, "invalid character '%'"},
        {"LoneCrIsALineBreak", "object A: T\r  Left = %\nend", 2, 10, "invalid character '%'"},
        {"ColumnsCountWindows1252Bytes", Obj("  Caption = '\xA3\xA3' %"), 2, 18, "invalid character '%'"},
        {"ByteOrderMarkIsNoColumn", "\xEF\xBB\xBF%", 1, 1, "invalid character '%'"},
        // The end of a common line `Name = value`
        {"IntegerAtEndOfFile", "object A: T\n  Tag = 5", 2, 10, "expected 'end' but found end of file"},
        {"StringAtEndOfFile", "object A: T\n  Caption = 'x'", 2, 16, "expected 'end' but found end of file"},
        {"IdentifierAtEndOfFile", "object A: T\n  Visible = True", 2, 17, "expected 'end' but found end of file"},
        {"EqualsAtEndOfFile", "object A: T\n  Tag =", 2, 8, "expected a value but found end of file"},
        {"SlashAfterValue", Obj("  Tag = 5 // a note"), 2, 11, "invalid character '/'"},
        {"CommentInBraces", Obj("  Tag = 5 { a note }"), 2, 15, "invalid character 'n' in binary value"},
        {"BinaryAfterValue", Obj("  Tag = 5 {00}"), 2, 11,
         "expected a property name, 'object' or 'end' but found a binary value"},
        {"PlusAfterIdentifier", Obj("  Tag = x +\n  'y'"), 2, 11,
         "expected a property name, 'object' or 'end' but found '+'"},
        {"ValueOnNextLineWithoutEquals", Obj("  Tag\n  5"), 3, 3, "expected '=' but found '5'"},
        // Numbers
        {"IntegerTooBig", Obj("  Tag = 9223372036854775808"), 2, 9, "integer out of range"},
        {"IntegerTooSmall", Obj("  Tag = -9223372036854775809"), 2, 9, "integer out of range"},
        {"IntegerVeryLong", Obj("  Tag = " + std::string(5000, '9')), 2, 9, "integer out of range"},
        {"HexTooBig", Obj("  Tag = $10000000000000000"), 2, 9, "integer out of range"},
        {"HexNegativeTooBig", Obj("  Tag = -$8000000000000001"), 2, 9, "integer out of range"},
        {"HexWithoutDigits", Obj("  Tag = $"), 2, 9, "expected hex digits after '$' but found end of line"},
        {"HexAtEndOfFile", "object A: T\n  Tag = $", 2, 9, "expected hex digits after '$' but found end of file"},
        {"HexBeforeSpace", Obj("  Tag = $ 1"), 2, 9, "expected hex digits after '$' but found white space"},
        {"HexWithBadDigit", Obj("  Tag = $1G"), 2, 9, "invalid number '$1G'"},
        {"MinusWithoutNumber", Obj("  Tag = -x"), 2, 9, "expected a number after '-' but found 'x'"},
        {"MinusAtEndOfFile", "object A: T\n  Tag = -", 2, 9, "expected a number after '-' but found end of file"},
        {"NumberWithLetters", Obj("  Tag = 12abc"), 2, 9, "invalid number '12abc'"},
        {"TwoDecimalPoints", Obj("  Value = 1.5.3"), 2, 11, "invalid number '1.5.3'"},
        {"ExponentWithoutDigits", Obj("  Value = 1e"), 2, 11, "invalid number '1e'"},
        {"BadFloatSuffix", Obj("  Value = 1.5x"), 2, 11, "invalid number '1.5x'"},
        {"FloatTooBig", Obj("  Value = 1e999"), 2, 11, "float out of range"},
        // Strings
        {"UnterminatedString", Obj("  Caption = 'abc"), 2, 13, "unterminated string"},
        {"UnterminatedStringAtEndOfFile", "object A: T\n  Caption = 'abc", 2, 13, "unterminated string"},
        {"UnterminatedStringAfterDoubledQuote", Obj("  Caption = 'it''"), 2, 13, "unterminated string"},
        {"UnterminatedJoinedPiece", Obj("  Caption = 'a' +\n    'b"), 3, 5, "unterminated string"},
        {"UnterminatedAbuttingPiece", Obj("  Caption = 'a'#13'b"), 2, 19, "unterminated string"},
        {"CodeWithoutDigits", Obj("  Caption = #x"), 2, 13, "expected a character code after '#' but found 'x'"},
        {"HexCodeWithoutDigits", Obj("  Caption = 'a'#$"), 2, 16, "expected a character code after '#'"},
        {"CodeTooBig", Obj("  Caption = #65536"), 2, 13, "character code out of range"},
        {"HexCodeTooBig", Obj("  Caption = #$10000"), 2, 13, "character code out of range"},
        {"CodeVeryLong", Obj("  Caption = #" + std::string(5000, '1')), 2, 13, "character code out of range"},
        {"PlusBeforeNumber", Obj("  Caption = 'a' + 5"), 2, 19, "expected a string after '+' but found '5'"},
        {"PlusAtEndOfFile", "object A: T\n  Caption = 'a' +\n", 3, 1,
         "expected a string after '+' but found end of file"},
        {"StringTooLong", Obj("  Caption = '" + std::string(MaxFormValueBytes + 1, 'x') + "'"), 2, 13,
         "string longer than 64 MiB"},
        {"JoinedStringTooLong",
         Obj("  Caption = '" + std::string(MaxFormValueBytes / 2, 'x') + "' +\n  '" +
             std::string(MaxFormValueBytes / 2, 'y') + "'#13"),
         2, 13, "string longer than 64 MiB"},
        // Sets
        {"SetWithoutComma", Obj("  S = [a b]"), 2, 10, "expected ',' or ']' but found 'b'"},
        {"SetTrailingComma", Obj("  S = [a,]"), 2, 10, "expected a set element but found ']'"},
        {"SetWithString", Obj("  S = ['a']"), 2, 8, "expected a set element but found a string"},
        {"SetUnclosed", "object A: T\n  S = [a", 2, 9, "expected ',' or ']' but found end of file"},
        {"SetUnclosedAfterComma", "object A: T\n  S = [a,", 2, 10, "expected a set element but found end of file"},
        {"SetOfDotAtTheEnd", Obj("  S = [a.]"), 2, 9, "invalid character '.'"},
        {"SetOfBadNumber", Obj("  S = [1a]"), 2, 8, "invalid number '1a'"},
        {"SetWithLeadingComma", Obj("  S = [,a]"), 2, 8, "expected a set element but found ','"},
        // Lists
        {"ListUnclosed", "object A: T\n  L = (\n    1\n", 4, 1, "expected ')' but found end of file"},
        {"ListWithBadItem", Obj("  L = (1 ])"), 2, 10, "expected a value or ')' but found ']'"},
        {"ListClosedWrongly", Obj("  L = (1>"), 2, 9, "expected a value or ')' but found '>'"},
        // Collections
        {"CollectionWithoutItem", Obj("  C = <1>"), 2, 8, "expected 'item' or '>' but found '1'"},
        {"CollectionUnclosed", "object A: T\n  C = <\n    item\n    end", 4, 8,
         "expected 'item' or '>' but found end of file"},
        {"ItemWithoutEnd", "object A: T\n  C = <\n    item\n      X = 1\n", 5, 1,
         "expected 'end' but found end of file"},
        {"ItemOrderNotInteger", Obj("  C = <item [x] end>"), 2, 14, "expected an integer but found 'x'"},
        {"ItemOrderUnclosed", Obj("  C = <item [1 end>"), 2, 16, "expected ']' but found 'end'"},
        {"ItemWithValue", Obj("  C = <item 5 end>"), 2, 13, "expected a property name or 'end' but found '5'"},
        {"ItemPropertyWithoutEquals", Obj("  C = <item X 1 end>"), 2, 15, "expected '=' but found '1'"},
        // Binary
        {"OddHexDigits", Obj("  D = {ABC}"), 2, 7, "odd number of hex digits in binary value"},
        {"OddHexDigitsOnLaterLine", Obj("  D = {\n    AB\n    C}"), 2, 7, "odd number of hex digits in binary value"},
        {"NonHexInBinary", Obj("  D = {AB XY}"), 2, 11, "invalid character 'X' in binary value"},
        {"NonHexOnLaterLine", Obj("  D = {\n    AB\n    0G}"), 4, 6, "invalid character 'G' in binary value"},
        {"NonAsciiInBinary", Obj("  D = {\xC3\xA9}"), 2, 8, "invalid character '\xC3\xA9' in binary value"},
        {"BadByteInBinary", Obj("  D = {\xFF}"), 2, 8, "invalid character byte $FF in binary value"},
        {"UnterminatedBinary", "object A: T\n  D = {AB\n", 2, 7, "unterminated binary value"},
        {"BinaryTooLong", Obj("  D = {" + std::string(2 * MaxFormValueBytes + 2, '0') + "}"), 2, 7,
         "binary value longer than 64 MiB"},
        // Nesting
        {"ObjectsTooDeep", NestedObjects(257), 257, 1, "nesting deeper than 256 levels"},
        {"ListsTooDeep", Obj("  L = " + Nest("(", "1", ")", 256)), 2, 262, "nesting deeper than 256 levels"},
        {"CollectionsTooDeep", Obj("  C = " + Nest("<item X = ", "1", " end>", 256)), 2, 2557,
         "nesting deeper than 256 levels"},
        {"MixedTooDeep", NestedObjects(200).insert(12 * 200, "  L = " + Nest("(", "1", ")", 57) + "\n"), 201, 63,
         "nesting deeper than 256 levels"},
    };
}

} // namespace

// The table is built when this test runs (some rows are 64 MiB and more).
TEST(FormParser, MalformedInputsGiveParserErrorsAtTheirPlace) {
    // The vector returned by the call lives until the loop is done, so row can refer into it.
    for (const TMalformed& row : MalformedInputs()) {
        SCOPED_TRACE(row.Name);
        try {
            ParseFormText(row.Input, "bad.dfm");
            // Reports the row and goes on to the next one, so a single run shows all rows that
            // fail.
            ADD_FAILURE() << row.Name << ": no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.FileName, "bad.dfm");
            EXPECT_EQ(e.Line, row.Line) << e.Reason;
            EXPECT_EQ(e.Column, row.Column) << e.Reason;
            // Looks for the text anywhere in the reason, so a row can leave out wording that
            // doesn't matter to it. The file name, line and column above have to match exactly.
            EXPECT_NE(e.Reason.find(row.Reason), std::string::npos)
                << "reason is \"" << e.Reason << "\", expected it to hold \"" << row.Reason << "\"";
        }
    }
}

namespace {

// "line:column: reason" of what reading raises, "" for nothing.
template <class F> std::string ErrorOf(F&& read) {
    // Turns an EParserError into one string, so that two ways of reading can be compared by a
    // single equality. The file name comes first, as in "bad.dfm:2:10: invalid character '%'".
    // Exceptions of other types pass through.
    try {
        read();
    } catch (const EParserError& e) {
        return e.FileName + ":" + std::to_string(e.Line) + ":" + std::to_string(e.Column) + ": " + e.Reason;
    }
    return {};
}

// The spans of an object's nodes, its children's included, in order.
void CollectSpans(const TFormObject& object, std::vector<std::uint32_t>& spans) {
    // Adds four offsets for the object, then two for each property's value, and then goes into the
    // children. The order is fixed, so two trees of the same shape give lists that can be compared
    // number by number. Spans of names, list elements and collection items are not part of it.
    spans.insert(spans.end(), {object.HeaderSpan.Begin, object.HeaderSpan.End, object.Span.Begin, object.Span.End});
    for (const TFormProperty& property : object.Properties)
        spans.insert(spans.end(), {property.Value.Span.Begin, property.Value.Span.End});
    for (const TFormObject& child : object.Children)
        CollectSpans(child, spans);
}

std::vector<std::uint32_t> SpansOf(const TFormObject& object) {
    std::vector<std::uint32_t> spans;
    CollectSpans(object, spans);
    return spans;
}

} // namespace

// Read one child of the root at a time, a text gives the nodes, spans and errors that reading
// it whole gives, and a child read again at its span is the same child.
TEST(FormParser, AStreamGivesWhatTheWholeTextGives) {
    // The first text has no properties or children, the second has both, with all three object
    // keywords and nested values, and the third has a byte order mark and CR LF, so that offsets
    // and positions differ from those of plain text.
    std::vector<std::string> texts = {
        "object A: T\nend\n",
        "object A: T\n  Caption = 'It''s' + #65\n  Items = <\n    item\n      N = 1\n    end>\n"
        "  object B: TB\n    Lines = ( 'a' 'b' )\n    object C: TC\n      S = [x, y]\n    end\n  end\n"
        "  inherited D: TD [2]\n    Data = { 0A1B }\n  end\n  inline E: TE\n  end\nend\n",
        "\xEF\xBB\xBFobject A: T\r\n  object B: TB\r\n  end\r\nend   \r\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The tree of the whole text is the reference that both the stream and the single reads
        // are held against.
        const TFormTree whole = ParseFormText(text, "m.dfm");
        TFormObjectStream stream(std::make_shared<const std::string>(text), "m.dfm");
        // The head is the root with its properties but without children, which arrive one at a
        // time from Next(). It is held by reference, so what it shows later is the stream's own
        // current state.
        const TFormObject& head = stream.Head().Root();
        EXPECT_TRUE(head.Children.empty());
        ASSERT_EQ(head.Properties.size(), whole->Properties.size());
        for (std::size_t i = 0; i < head.Properties.size(); ++i) {
            EXPECT_TRUE(SameFormProperty(head.Properties[i], whole->Properties[i]));
            // The comparison above is about the contents of the property. This one adds where the
            // property ends in the text.
            EXPECT_EQ(stream.Head().Span(head.Properties[i]).End, whole.Span(whole->Properties[i]).End);
        }
        std::size_t count = 0;
        while (const TFormObject* child = stream.Next()) {
            // Checked before the index is used, so a stream that gives too many children fails
            // here and doesn't read beyond the reference tree.
            ASSERT_LT(count, whole->Children.size());
            const TFormObject& expected = whole->Children[count++];
            // The child is compared within its own turn of the loop, and its pointer isn't kept
            // for later turns.
            EXPECT_TRUE(SameFormObject(*child, expected));
            EXPECT_EQ(SpansOf(*child), SpansOf(expected));
            // Declared before the object that is parsed with it, so it is destroyed after that
            // object.
            TFormArena arena;
            // Parses the child alone, from its span within the whole text. The offsets of the
            // result still count from the start of that text, or the lists of spans below would
            // differ.
            const TFormObject again = ParseFormObjectAt(stream.Head(), child->Span, arena);
            EXPECT_TRUE(SameFormObject(again, expected));
            EXPECT_EQ(SpansOf(again), SpansOf(expected));
        }
        // The loop also ends if the stream stops too early, so the number of children has to be
        // compared as well.
        EXPECT_EQ(count, whole->Children.size());
        EXPECT_TRUE(stream.Ended());
        // Compared after the loop because the root's end lies behind its last child, which the
        // stream has now passed.
        EXPECT_EQ(head.Span.End, whole->Span.End);
        // Asking again after the end gives null once more and neither starts over nor raises an
        // error.
        EXPECT_EQ(stream.Next(), nullptr);
    }
    for (const TMalformed& row : MalformedInputs()) {
        // Leaves out the rows that hold strings or binary values of 64 MiB and more. They would be
        // parsed twice each here, and the test before this one already covers their errors.
        if (row.Input.size() > 1000000)
            continue;
        SCOPED_TRACE(row.Name);
        const std::string expected = ErrorOf([&] { ParseFormText(row.Input, "bad.dfm"); });
        // Without this, a row that neither way of reading rejects would compare two empty strings
        // and pass.
        ASSERT_FALSE(expected.empty());
        // The stream is created inside the lambda, so an error counts the same whether it is
        // raised while the head is read or by Finish(). File name, line, column and reason all
        // have to agree with those from the whole text.
        EXPECT_EQ(ErrorOf([&] {
                      TFormObjectStream stream(std::make_shared<const std::string>(row.Input), "bad.dfm");
                      stream.Finish();
                  }),
                  expected);
    }
}

// A moved-from arena is empty, as a new one: what it makes next never lands in the block that
// the arena it moved into holds.
TEST(FormArena, AMovedFromArenaMakesNothingInTheBlockItGaveAway) {
    TFormArena from;
    // The range refers to memory of the arena and doesn't own it. It stays usable after the move
    // below because the block itself changes hands and isn't copied.
    TFormRange<std::int64_t> kept = from.Make<std::int64_t>(4);
    for (std::size_t i = 0; i < kept.size(); ++i)
        kept[i] = 40 + static_cast<std::int64_t>(i);
    TFormArena to(std::move(from));
    // Both figures have to be zero: memory that still counted as reserved would be a block that
    // the emptied arena could hand out a second time.
    EXPECT_EQ(from.Used(), 0u);
    EXPECT_EQ(from.Reserved(), 0u);
    // The emptied arena has to get a block of its own for this. If it used the old one, the -1
    // written below would show up in kept, which was filled with 40 to 43.
    TFormRange<std::int64_t> later = from.Make<std::int64_t>(4);
    for (std::size_t i = 0; i < later.size(); ++i)
        later[i] = -1;
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], 40 + static_cast<std::int64_t>(i));
    TFormArena assigned;
    // Move assignment is a separate path from the move constructor and has to leave its source
    // empty too.
    assigned = std::move(to);
    EXPECT_EQ(to.Used(), 0u);
    // A lower bound, since an arena may count more than the values themselves, padding for
    // example. Four values of 8 bytes make at least 32.
    EXPECT_GE(assigned.Used(), 4 * sizeof(std::int64_t));
}
