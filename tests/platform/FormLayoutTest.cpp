// The layouts the environments write text form files in, and each form of a value in them, as
// public modules show them: every module in its environment's own layout survives text to
// binary to text byte for byte. Each row says where its form was seen; a form no public module
// showed says so, and why it is written as it is.
#include "platform/forms/BinaryFormReader.h"
#include "platform/forms/BinaryFormWriter.h"
#include "platform/forms/FormParser.h"
#include "platform/forms/FormWriter.h"
#include "platform/rtl/RegularFile.h"
#include "platform/rtl/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Fixture(const std::string& name) {
    return ReadRegularFile(std::string(BRELT_SOURCE_DIR) + "/tests/platform/fixtures/layouts/" + name);
}

std::string WithLf(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// The text converted to a binary form file of that name and back, as convert converts it.
std::string ThroughBinary(const std::string& text, const std::string& name, const std::string& lineBreak) {
    const TFormTree fromText = ParseFormText(text, name);
    const TBinaryStringKind strings = EndsText(name, ".lfm") ? TBinaryStringKind::Utf8Bytes : TBinaryStringKind::Wide;
    const TFormTree fromBinary = ReadBinaryForm(WriteBinaryForm(fromText.Root(), strings), name);
    TFormTextStyle style = EnvironmentTextStyle(name);
    style.LineBreak = lineBreak;
    return WriteFormText(fromBinary.Root(), style);
}

std::string FirstValueText(const std::string& valueText, const TFormTextStyle& style, const std::string& name) {
    const TFormTree tree = ParseFormText("object A: T\n  P = " + valueText + "\nend\n", name);
    return WriteFormValueText(tree->Properties.at(0).Value, 2, style);
}

} // namespace

// The files hold every shape of value of their layout that public modules show (each written
// here from those shapes, not copied); the binary form of each is the one Free Pascal's
// converter (tests/platform/fixtures/binary/FpcConvert.pas) writes of the same text.
TEST(FormLayout, EveryLayoutSurvivesTextToBinaryToText) {
    struct TLayout {
        const char* Name;
        const char* File;
        std::string Text;
        const char* LineBreak;
    };
    const std::vector<TLayout> layouts = {
        // Delphi's own, CR LF line ends: what the environment saves (a public repository's
        // FastReport data module held CR LF).
        {"Delphi's layout", "Delphi.dfm", Fixture("Delphi.dfm"), "\r\n"},
        // The same after a checkout that turned CR LF into LF, as most public copies are; convert
        // keeps a text's line ends, or takes --eol lf.
        {"Delphi's layout with LF", "Delphi.dfm", WithLf(Fixture("Delphi.dfm")), "\n"},
        // Lazarus's own, LF line ends.
        {"Lazarus's layout", "Lazarus.lfm", Fixture("Lazarus.lfm"), "\n"},
    };
    for (const TLayout& layout : layouts) {
        ASSERT_FALSE(layout.Text.empty()) << layout.File;
        EXPECT_EQ(ThroughBinary(layout.Text, layout.File, layout.LineBreak), layout.Text) << layout.Name;
    }
}

TEST(FormLayout, FloatsInEachLayout) {
    struct TCase {
        const char* Value;     // as a text holds it
        const char* Delphi;    // as Delphi's layout writes it
        const char* Lazarus;   // as Lazarus's layout writes it
        const char* SeenWhere; // the public module that shows the form
    };
    const std::vector<TCase> cases = {
        {"9999.0", "9999.000000000000000000", "9999", "issue 30: 1,690 values of this form in 196 public files"},
        {"100", "100", "100", "an integer stays one: QuickReport's Zoom = 100"},
        {"100.0", "100.000000000000000000", "100",
         "QuickReport's Page.Values (100.000000000000000000); Lazarus's Value = 0"},
        {"1899.708333333333", "1899.708333333333000000", "1899.708333333333",
         "QuickReport's Size.Values: sixteen digits, then zeros to eighteen decimals"},
        {"9.429199866759897000", "9.429199866759897000", "9.429199866759897",
         "sixteen digits a double does not keep (it gives ...896): the extended the binary holds does"},
        {"40029.413540046300000000", "40029.413540046300000000", "40029.4135400463",
         "FastReport's ReportOptions.CreateDate, a date without a suffix"},
        {"0.0", "0.000000000000000000", "0", "a TdsdParam item's Value = 0.000000000000000000"},
        {"-0.0", "-0.000000000000000000", "0", "not seen: a zero's sign, which Lazarus's integer 0 has not"},
        {"1.0", "1.000000000000000000", "1", "FastReport's PreviewOptions.Zoom = 1.000000000000000000"},
        {"0.1", "0.100000000000000000", "0.1", "Lazarus's TFloatSpinEdit Increment = 0.1"},
        {"1E30", "1E30", "1E30",
         "Lazarus's MaxValue = 1E30; in Delphi's not seen: more than sixteen digits before the point take an "
         "exponent (FloatToStrF's fixed format, as documented)"},
        {"-1E30", "-1E30", "-1E30", "Lazarus's MinValue = -1E30"},
        {"1E-5", "0.000010000000000000", "1E-5",
         "Increment = 1E-5 in an older Delphi's module; eighteen decimals keep it in Delphi's (not seen)"},
        {"1.5E-12", "1.5E-12", "1.5E-12",
         "not seen: below 1E-11 eighteen decimals keep fewer than eight digits, so an exponent"},
        {"-2.25", "-2.250000000000000000", "-2.25", "not seen: the sign as FloatToStrF writes it"},
        {"1.1s", "1.1s", "1.1s", "not seen in public modules (they show no suffixes): the shortest form"},
        {"12.34c", "12.34c", "12.34c", "not seen: the shortest form, as the single's"},
        {"45000.5d", "45000.5d", "45000.5d", "not seen: the shortest form, as the single's"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(FirstValueText(c.Value, DelphiTextStyle(), "a.dfm"), c.Delphi) << c.Value << ": " << c.SeenWhere;
        EXPECT_EQ(FirstValueText(c.Value, LazarusTextStyle(), "a.lfm"), c.Lazarus) << c.Value << ": " << c.SeenWhere;
        // And the written form reads back, through a binary file, as the same text.
        const std::string text = "object A: T\r\n  P = " + std::string(c.Delphi) + "\r\nend\r\n";
        EXPECT_EQ(ThroughBinary(text, "a.dfm", "\r\n"), text) << c.Value;
    }
}

TEST(FormLayout, StringsInEachLayout) {
    struct TCase {
        std::string Value; // as a text holds it
        std::string Delphi;
        std::string Lazarus;
        const char* SeenWhere;
    };
    const std::string long64 = "Escolha um dos 3 m'#233'todos abaixo para testar no Gerenciador de Ta";
    const std::vector<TCase> cases = {
        {"'Per\xC3\xADodos'", "'Per'#237'odos'", "'Per\xC3\xADodos'",
         "issue 30's 'Per'#237'odos'; Lazarus's UTF-8 Caption = '\xD0\xA1\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0...'"},
        {"'\xD0\xA2\xD0\xB5\xD0\xBB 1'", "#1058#1077#1083' 1'", "'\xD0\xA2\xD0\xB5\xD0\xBB 1'",
         "a Russian form's Caption = #1058#1077#1083#1077#1092#1086#1085' 1': codes, then a quoted run"},
        {"'Who''s'", "'Who'#39's'", "'Who''s'",
         "Caption = 'Who'#39's Your Daddy'; Lazarus's '' not seen in a public .lfm, the form its reader reads"},
        {"''''''", "#39#39", "''''''", "QuickReport's Functions.DATA item #39#39"},
        {"'a'#13#10'b'", "'a'#13#10'b'", "'a'#13#10'b'", "control characters as codes in both"},
        {"''", "''", "''", "an empty string: Lines.Strings item ''"},
        {"'Escolha um dos 3 m\xC3\xA9todos abaixo para testar no Gerenciador de Tarefas:'",
         "\n    '" + long64 + "' +\n    'refas:'",
         "'Escolha um dos 3 m\xC3\xA9todos abaixo para testar no Gerenciador de Tarefas:'",
         "a Caption split after 64 characters (the #233 counting one) joined by +; Lazarus keeps a long Lines item "
         "on one line"},
    };
    TFormTextStyle delphi = DelphiTextStyle();
    delphi.LineBreak = "\n";
    for (const TCase& c : cases) {
        EXPECT_EQ(FirstValueText(c.Value, delphi, "a.dfm"), c.Delphi) << c.SeenWhere;
        EXPECT_EQ(FirstValueText(c.Value, LazarusTextStyle(), "a.lfm"), c.Lazarus) << c.SeenWhere;
    }
}

// Lists, collections, binary values and sets: Delphi ends each on its last line, Lazarus on a
// line of its own.
TEST(FormLayout, MultiLineValuesInEachLayout) {
    struct TCase {
        const char* Value;
        const char* Delphi;
        const char* Lazarus;
        const char* SeenWhere;
    };
    const std::vector<TCase> cases = {
        {"('one' 'two')", "(\n    'one'\n    'two')", "(\n    'one'\n    'two'\n  )",
         "Items.Strings in a Delphi module; in a Lazarus module the ')' on a line of its own"},
        {"<item A = 1 end item B = 2 end>", "<\n    item\n      A = 1\n    end\n    item\n      B = 2\n    end>",
         "<    \n    item\n      A = 1\n    end    \n    item\n      B = 2\n    end>",
         "DBGrid Columns; Lazarus's StringGrid Columns = <    and end    between items"},
        {"<>", "<>", "<>", "FastReport's Datasets = <>"},
        {"{0A1B}", "{\n    0A1B}", "{\n    0A1B\n  }", "Glyph.Data: Delphi's '}' after the hex, Lazarus's below it"},
        {"[akLeft, akTop]", "[akLeft, akTop]", "[akLeft, akTop]", "Anchors = [akLeft, akTop, akRight, akBottom]"},
        {"[]", "[]", "[]", "Font.Style = []"},
    };
    TFormTextStyle delphi = DelphiTextStyle();
    delphi.LineBreak = "\n";
    for (const TCase& c : cases) {
        EXPECT_EQ(FirstValueText(c.Value, delphi, "a.dfm"), c.Delphi) << c.SeenWhere;
        EXPECT_EQ(FirstValueText(c.Value, LazarusTextStyle(), "a.lfm"), c.Lazarus) << c.SeenWhere;
    }
    // A binary value's lines hold 64 hex digits in both (Glyph.Data of either's modules).
    std::string pairs;
    for (int i = 0; i < 32; ++i)
        pairs += "AB";
    EXPECT_EQ(FirstValueText("{" + pairs + "AB}", delphi, "a.dfm"), "{\n    " + pairs + "\n    AB}");
    EXPECT_EQ(FirstValueText("{" + pairs + "AB}", LazarusTextStyle(), "a.lfm"), "{\n    " + pairs + "\n    AB\n  }");
}

// A binary file's extended may hold a value in bits of another form than the usual one (its
// integer bit clear, the exponent one higher): it is written as the value it is, so that its
// text reads back as one that is written the same.
TEST(FormLayout, AnExtendedInAnUnusualFormIsWrittenAsItsValue) {
    const TFormFloat usual = TFormFloat::OfDouble(0.1);
    TFormFloat unnormal = usual;
    unnormal.Mantissa >>= 1;
    ++unnormal.SignExponent;
    ASSERT_EQ(unnormal.ToDouble(), 0.1);
    for (const TFloatStyle style : {TFloatStyle::Shortest, TFloatStyle::General})
        EXPECT_EQ(FloatText(unnormal, style), FloatText(usual, style));
}
