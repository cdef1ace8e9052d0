// The tokens of a text form description, one kind at a time. Malformed input is tested, for
// lexer and parser alike, in the one table of FormParserTest.cpp.
#include "platform/forms/FormLexer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Feeds short texts to the form lexer and compares the kind, decoded value, source spelling and
// position of the tokens that come out. LexAll drains a TFormLexer up to and including its
// EndOfFile token, so an expected token count is one more than the tokens seen in the text; LexOne
// narrows that to a single token. The first group of tests states its expectations by hand. The
// last two tests instead lex a text twice through LexWith, with and without the ForTree tag, and
// ExpectSameTokens takes the run without the tag as the reference.
std::vector<TFormToken> LexAll(std::string_view text) {
    TFormLexer lexer(text, "test.dfm");
    std::vector<TFormToken> tokens;
    for (;;) {
        TFormToken token = lexer.Next();
        // Read before the push, because the token is moved from on the next line.
        const bool end = token.Kind == TFormTokenKind::EndOfFile;
        tokens.push_back(std::move(token));
        if (end)
            return tokens;
    }
}

// For a text that is exactly one token. The check for two tokens also proves that a sign, suffix
// or string part was not split off as a token of its own.
TFormToken LexOne(std::string_view text) {
    std::vector<TFormToken> tokens = LexAll(text);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result cannot do.
    EXPECT_EQ(tokens.size(), 2u) << "in " << text;
    return tokens.empty() ? TFormToken{} : std::move(tokens.front());
}

// Cuts out the bytes a span covers. End is exclusive: a span from offset 0 to 6 gives the six
// bytes of "object".
std::string SpanText(std::string_view text, const TSourceSpan& span) {
    return std::string(text.substr(span.Begin.Offset, span.End.Offset - span.Begin.Offset));
}

// Lines and columns count from 1 and offsets from 0. A column counts characters and an offset
// counts bytes, so the two drift apart after non-ASCII text.
void ExpectPos(const TSourcePos& pos, int line, int column, std::size_t offset) {
    EXPECT_EQ(pos.Line, line);
    EXPECT_EQ(pos.Column, column);
    EXPECT_EQ(pos.Offset, offset);
}

} // namespace

TEST(FormLexer, EmptyTextGivesEndOfFileAgainAndAgain) {
    TFormLexer lexer("  \n ", "a.dfm");
    for (int i = 0; i < 3; ++i) {
        const TFormToken token = lexer.Next();
        EXPECT_EQ(token.Kind, TFormTokenKind::EndOfFile);
        ExpectPos(token.Span.Begin, 2, 2, 4);
        ExpectPos(token.Span.End, 2, 2, 4);
    }
}

TEST(FormLexer, HeaderTokensWithPositions) {
    const std::string text = "object Label1: TLabel [0]";
    const auto tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 8u);
    EXPECT_EQ(tokens[0].Kind, TFormTokenKind::Identifier);
    EXPECT_EQ(tokens[0].Text, "object");
    ExpectPos(tokens[0].Span.Begin, 1, 1, 0);
    ExpectPos(tokens[0].Span.End, 1, 7, 6);
    EXPECT_EQ(tokens[1].Text, "Label1");
    EXPECT_EQ(tokens[2].Kind, TFormTokenKind::Symbol);
    EXPECT_EQ(tokens[2].Symbol, ':');
    // "object Label1" takes offsets 0 to 12, so the colon, which needs no blank before it, is at
    // offset 13 and column 14.
    ExpectPos(tokens[2].Span.Begin, 1, 14, 13);
    EXPECT_EQ(tokens[3].Text, "TLabel");
    EXPECT_EQ(tokens[4].Symbol, '[');
    EXPECT_EQ(tokens[5].Kind, TFormTokenKind::Integer);
    EXPECT_EQ(tokens[5].Integer, 0);
    EXPECT_EQ(tokens[6].Symbol, ']');
    EXPECT_EQ(tokens[7].Kind, TFormTokenKind::EndOfFile);
    // The end of file lies one past the last character: the text has 25 bytes, hence column 26.
    ExpectPos(tokens[7].Span.Begin, 1, 26, 25);
}

TEST(FormLexer, EverySymbol) {
    // The plus stands last and follows a comma, not a string, so it cannot be taken as a string
    // join.
    const auto tokens = LexAll("= : [ ] ( ) < > , +");
    const std::string expected = "=:[]()<>,+";
    ASSERT_EQ(tokens.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tokens[i].Kind, TFormTokenKind::Symbol);
        EXPECT_EQ(tokens[i].Symbol, expected[i]);
        EXPECT_EQ(tokens[i].Text, std::string(1, expected[i]));
    }
}

TEST(FormLexer, IdentifiersPlainAndDotted) {
    // Dots stay inside an identifier, so a qualified name is one token: eight tokens and the end
    // make nine. Letters beyond ASCII are accepted as identifier characters too.
    const auto tokens = LexAll("Font.Name = Form2.Table1 FieldMapping.ItemMapping.DataField _x1 True nil Ünï");
    ASSERT_EQ(tokens.size(), 9u);
    EXPECT_EQ(tokens[0].Kind, TFormTokenKind::Identifier);
    EXPECT_EQ(tokens[0].Text, "Font.Name");
    EXPECT_EQ(tokens[2].Text, "Form2.Table1");
    EXPECT_EQ(tokens[3].Text, "FieldMapping.ItemMapping.DataField");
    EXPECT_EQ(tokens[4].Text, "_x1");
    EXPECT_EQ(tokens[5].Text, "True");
    EXPECT_EQ(tokens[6].Text, "nil");
    EXPECT_EQ(tokens[7].Kind, TFormTokenKind::Identifier);
    EXPECT_EQ(tokens[7].Text, "Ünï");
}

TEST(FormLexer, Integers) {
    struct TCase {
        const char* Text;
        std::int64_t Value;
    };
    // The sign belongs to the number, also before a hex one: -$10 is -16. Leading zeros do not
    // mean octal. The smallest value has a magnitude one above the largest, so it cannot be read
    // as a positive 64-bit integer and then negated.
    const TCase cases[] = {
        {"0", 0},
        {"150", 150},
        {"-1", -1},
        {"007", 7},
        {"$7F", 127},
        {"$ff", 255},
        {"-$10", -16},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"$7FFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
        {"-$8000000000000000", std::numeric_limits<std::int64_t>::min()},
    };
    for (const TCase& c : cases) {
        const TFormToken token = LexOne(c.Text);
        EXPECT_EQ(token.Kind, TFormTokenKind::Integer) << c.Text;
        EXPECT_EQ(token.Integer, c.Value) << c.Text;
        EXPECT_EQ(token.Text, c.Text);
    }
}

TEST(FormLexer, Floats) {
    struct TCase {
        const char* Text;
        double Value;
        char Suffix;
    };
    // A dot, an exponent or a suffix letter each makes a number a float, so 3s is 3.0 and not an
    // integer. The suffix is reported in lower case (2.5D gives 'd') and is 0 where there is none.
    // It comes after the exponent: 1.5E3S is 1500 with 's'.
    const TCase cases[] = {
        {"1.5", 1.5, 0},           {"-2.5E3", -2500.0, 0},
        {"1e5", 1e5, 0},           {"1E-3", 1e-3, 0},
        {"2.5e+2", 250.0, 0},      {"1.", 1.0, 0},
        {"0.1", 0.1, 0},           {"12.34c", 12.34, 'c'},
        {"3s", 3.0, 's'},          {"45000.5d", 45000.5, 'd'},
        {"2.5D", 2.5, 'd'},        {"1.5E3S", 1500.0, 's'},
        {"-0.0", -0.0, 0},         {"1.7976931348623157E308", 1.7976931348623157e308, 0},
        {"4.9E-324", 4.9e-324, 0}, {"1e-400", 0.0, 0},
    };
    for (const TCase& c : cases) {
        const TFormToken token = LexOne(c.Text);
        EXPECT_EQ(token.Kind, TFormTokenKind::Float) << c.Text;
        // Exact equality is intended: the lexer must round a decimal to the same double as the
        // compiler does for the literal.
        EXPECT_EQ(token.Float, c.Value) << c.Text;
        // -0.0 compares equal to 0.0, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(token.Float), std::signbit(c.Value)) << c.Text;
        EXPECT_EQ(token.FloatSuffix, c.Suffix) << c.Text;
        EXPECT_EQ(token.Text, c.Text);
    }
    // A value too small for a double becomes zero without an error, and the zero keeps the minus.
    const TFormToken tiny = LexOne("-1e-400");
    EXPECT_EQ(tiny.Float, 0.0);
    EXPECT_TRUE(std::signbit(tiny.Float));
}

TEST(FormLexer, NumberEndsAtSymbol) {
    // Brackets and commas end a number with no blank between. The indexes below count every token,
    // so '(' is 0, ')' is 3 and '[' is 4.
    const auto tokens = LexAll("(1 2.5)[3,4]");
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[1].Integer, 1);
    EXPECT_EQ(tokens[2].Float, 2.5);
    EXPECT_EQ(tokens[3].Symbol, ')');
    EXPECT_EQ(tokens[5].Integer, 3);
    EXPECT_EQ(tokens[6].Symbol, ',');
}

TEST(FormLexer, Strings) {
    struct TCase {
        std::string Text;
        std::string Value;
    };
    // Quoted parts and # codes that touch, or are joined by a plus, form one token. Codes are
    // UTF-16 units, and the value is UTF-8: #55357#56832 is D83D DE00, so 10000 + 3D * 400 + 200 =
    // 1F600 in hex. A half without its partner becomes U+FFFD. A high half therefore has to wait
    // for what follows, even across a join.
    const TCase cases[] = {
        {"''", ""},
        {"'abc'", "abc"},
        {"'It''s'", "It's"},
        {"''''", "'"},
        {"'It''s '#13#10'done'", "It's \r\ndone"},
        {"#65#66", "AB"},
        {"#$41#$4a", "AJ"},
        {"#0", std::string(1, '\0')},
        {"'a'#9'b'", "a\tb"},
        {"#252", "\xC3\xBC"},                 // U+00FC
        {"#8364", "\xE2\x82\xAC"},            // U+20AC
        {"#55357#56832", "\xF0\x9F\x98\x80"}, // a surrogate pair: U+1F600
        {"#$D83D#$DE00", "\xF0\x9F\x98\x80"}, // the same in hex
        {"#55357", "\xEF\xBF\xBD"},           // a lone high surrogate
        {"#56832", "\xEF\xBF\xBD"},           // a lone low surrogate
        {"#55357'x'", "\xEF\xBF\xBDx"},       // a high surrogate, then no low one
        {"#55357#65", "\xEF\xBF\xBD"
                      "A"}, // the same
        {"#55357#55357#56832", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"#56832#55357", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // the wrong order
        {"'\xC3\x9Cn\xC3\xAF'", "\xC3\x9Cn\xC3\xAF"}, // raw UTF-8 is kept
        {"'\xFF\xFE'", "\xFF\xFE"},                   // and so are bytes that are not UTF-8
        {"'a\rb'", "a\rb"},                           // a lone CR is no line break
        {"'first part' +\n    ' second part'", "first part second part"},
        {"'a'+'b'+#67", "abC"},
        {"'a' +\r\n  #66 + \n 'c'#68", "aBcD"},
        {"#55357 +\n  #56832", "\xF0\x9F\x98\x80"}, // a pair split across a join
    };
    for (const TCase& c : cases) {
        const TFormToken token = LexOne(c.Text);
        EXPECT_EQ(token.Kind, TFormTokenKind::String) << c.Text;
        EXPECT_EQ(token.Value, c.Value) << c.Text;
        // Text keeps the source spelling, with quotes, codes, joins and line breaks, while Value
        // holds the decoded string.
        EXPECT_EQ(token.Text, c.Text);
        EXPECT_EQ(SpanText(c.Text, token.Span), c.Text);
    }
}

TEST(FormLexer, StringEndsBeforeWhiteSpaceWithoutJoin) {
    // To find a join the lexer has to look past the white space after a string. Finding b and not
    // a plus, it must leave the end of the token at offset 3 and still count the line break for b.
    const std::string text = "'a' \n  b";
    const auto tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].Kind, TFormTokenKind::String);
    EXPECT_EQ(tokens[0].Text, "'a'");
    ExpectPos(tokens[0].Span.End, 1, 4, 3);
    EXPECT_EQ(tokens[1].Text, "b");
    ExpectPos(tokens[1].Span.Begin, 2, 3, 7);
}

TEST(FormLexer, JoinedStringSpansLines) {
    const std::string text = "'ab' +\n  'c' x";
    const auto tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].Value, "abc");
    ExpectPos(tokens[0].Span.Begin, 1, 1, 0);
    ExpectPos(tokens[0].Span.End, 2, 6, 12);
    ExpectPos(tokens[1].Span.Begin, 2, 7, 13);
}

TEST(FormLexer, PlusWithoutStringIsASymbol) {
    // Unlike a minus, a plus is no part of a number: the 5 is a token of its own.
    const auto tokens = LexAll("+ 5");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].Kind, TFormTokenKind::Symbol);
    EXPECT_EQ(tokens[0].Symbol, '+');
}

TEST(FormLexer, Binary) {
    // Hex digits are read in either case, and white space between them is dropped from Value but
    // kept in Text.
    const std::string text = "{\n  0A1B2C3D\n  4e5f}";
    const TFormToken token = LexOne(text);
    EXPECT_EQ(token.Kind, TFormTokenKind::Binary);
    EXPECT_EQ(token.Value, std::string("\x0A\x1B\x2C\x3D\x4E\x5F"));
    EXPECT_EQ(token.Text, text);
    ExpectPos(token.Span.End, 3, 8, text.size());

    EXPECT_EQ(LexOne("{}").Value, "");
    EXPECT_EQ(LexOne("{ }").Kind, TFormTokenKind::Binary);
    // White space may even part the two digits of a byte: "0 A" is 0A, and the F on either side of
    // the tab make FF.
    EXPECT_EQ(LexOne("{0 A\r\n F\tF}").Value, std::string("\x0A\xFF"));
}

TEST(FormLexer, ByteOrderMarkIsSkipped) {
    // The mark takes 3 bytes of offset but no column, so the first token is at column 1 and offset
    // 3.
    const std::string text = "\xEF\xBB\xBFobject X";
    const auto tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].Text, "object");
    ExpectPos(tokens[0].Span.Begin, 1, 1, 3);
    ExpectPos(tokens[1].Span.Begin, 1, 8, 10);
}

TEST(FormLexer, LineBreaksAndCharacterColumns) {
    const std::string text = "a\r\nb\n\n  'Ün' c\rd\r\r'\xA3\xA3' e";
    const auto tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 8u);
    ExpectPos(tokens[0].Span.Begin, 1, 1, 0);
    ExpectPos(tokens[1].Span.Begin, 2, 1, 3);
    ExpectPos(tokens[2].Span.Begin, 4, 3, 8);
    ExpectPos(tokens[2].Span.End, 4, 7, 13); // 'Ün' is 4 characters in 5 bytes
    ExpectPos(tokens[3].Span.Begin, 4, 8, 14);
    ExpectPos(tokens[4].Span.Begin, 5, 1, 16); // a lone CR ends a line, as LF and CR LF do
    // Bytes that are no UTF-8 are a character each, as Windows-1252 decodes them ('££').
    ExpectPos(tokens[5].Span.Begin, 7, 1, 19);
    ExpectPos(tokens[6].Span.Begin, 7, 6, 24);
}

TEST(FormLexer, PeekDoesNotTake) {
    // Peek may be called repeatedly and shows the same token; the Next after it returns that token
    // and not the one behind it.
    TFormLexer lexer("a = 1", "x.dfm");
    EXPECT_EQ(lexer.Next().Text, "a");
    EXPECT_EQ(lexer.Peek().Symbol, '=');
    EXPECT_EQ(lexer.Peek().Symbol, '=');
    EXPECT_EQ(lexer.Next().Symbol, '=');
    EXPECT_EQ(lexer.Next().Integer, 1);
    EXPECT_EQ(lexer.Next().Kind, TFormTokenKind::EndOfFile);
}

TEST(FormLexer, ErrorCarriesFileAndPosition) {
    TFormLexer lexer("a\n  %", "dir/Unit1.dfm");
    // The lexer works on demand: the token before the bad character is returned normally, and the
    // error comes with the call that reaches it.
    lexer.Next();
    try {
        lexer.Next();
        FAIL() << "no error";
    } catch (const EParserError& e) {
        EXPECT_EQ(e.FileName, "dir/Unit1.dfm");
        EXPECT_EQ(e.Line, 2);
        EXPECT_EQ(e.Column, 3);
        EXPECT_EQ(e.Reason, "invalid character '%'");
        EXPECT_STREQ(e.what(), "dir/Unit1.dfm(2:3): invalid character '%'");
    }
}

TEST(FormLexer, DescribeNamesWhatWasFound) {
    // An identifier is quoted by its text, while strings and binary values are named by kind
    // alone, so that their content stays out of messages.
    EXPECT_EQ(TFormLexer::Describe(LexOne("Caption")), "'Caption'");
    EXPECT_EQ(TFormLexer::Describe(LexOne("'x'")), "a string");
    EXPECT_EQ(TFormLexer::Describe(LexOne("{00}")), "a binary value");
    EXPECT_EQ(TFormLexer::Describe(LexAll("")[0]), "end of file");
    // A long name is cut: of 200 characters 64 are shown, then three dots inside the closing
    // quote.
    const std::string longName(200, 'a');
    EXPECT_EQ(TFormLexer::Describe(LexOne(longName)), "'" + std::string(64, 'a') + "...'");
}

namespace {

// The tokens of text as the parser reads them (ForTree) and as the lexer reads them the whole
// way, side by side; or the error each gives. A plain string is its bytes under ForTree.
struct TLexed {
    std::vector<TFormToken> Tokens;
    std::string Error;
};

TLexed LexWith(std::string_view text, bool forTree) {
    TFormLexer lexer = forTree ? TFormLexer(text, "a.dfm", TFormLexer::ForTree) : TFormLexer(text, "a.dfm");
    TLexed lexed;
    try {
        TFormToken token;
        do {
            // The same token object is filled again on each call, so a value left over from the
            // token before would show up in the comparison.
            lexer.Next(token);
            lexed.Tokens.push_back(token);
        } while (token.Kind != TFormTokenKind::EndOfFile);
    } catch (const EParserError& e) {
        // Tokens read before the error stay in the list and are compared as well. The message
        // contains the line and column, so equal messages mean equal positions.
        lexed.Error = e.what();
    }
    return lexed;
}

void ExpectSameTokens(const std::string& text) {
    const TLexed full = LexWith(text, false);
    const TLexed tree = LexWith(text, true);
    // Compared first, since a differing error would explain a differing token count. ASSERT leaves
    // this function only; a caller that wants to stop has to ask HasFatalFailure.
    ASSERT_EQ(tree.Error, full.Error) << "in [" << text << "]";
    ASSERT_EQ(tree.Tokens.size(), full.Tokens.size()) << "in [" << text << "]";
    for (std::size_t i = 0; i < full.Tokens.size(); ++i) {
        const TFormToken& a = full.Tokens[i];
        const TFormToken& b = tree.Tokens[i];
        // Fatal, because the kind decides which of the fields below have a meaning.
        ASSERT_EQ(b.Kind, a.Kind) << "token " << i << " in [" << text << "]";
        EXPECT_EQ(b.Text, a.Text) << "token " << i << " in [" << text << "]";
        EXPECT_EQ(b.Span.Begin.Offset, a.Span.Begin.Offset) << "token " << i << " in [" << text << "]";
        EXPECT_EQ(b.Span.End.Offset, a.Span.End.Offset) << "token " << i << " in [" << text << "]";
        if (a.Kind == TFormTokenKind::Symbol) {
            EXPECT_EQ(b.Symbol, a.Symbol);
        }
        if (a.Kind == TFormTokenKind::Integer) {
            EXPECT_EQ(b.Integer, a.Integer) << "in [" << text << "]";
        }
        if (a.Kind == TFormTokenKind::Float) {
            EXPECT_EQ(b.Float, a.Float);
            EXPECT_EQ(b.FloatSuffix, a.FloatSuffix);
        }
        if (a.Kind == TFormTokenKind::String) {
            // IsPlain tells where a ForTree token has its string: in Plain, or decoded in Value
            // when the flag is off.
            EXPECT_EQ(b.IsPlain ? std::string(b.Plain) : b.Value, a.Value) << "in [" << text << "]";
        }
        if (a.Kind == TFormTokenKind::Binary) {
            EXPECT_EQ(b.Value, a.Value);
        }
    }
}

} // namespace

TEST(FormLexer, ForTreeReadsTheSameTokens) {
    // Valid or not, a text must give the same result both ways. The numbers include 18 and 19
    // digits and one above the largest integer, and the long runs pass 16 bytes by different
    // amounts: 17 is one step and a byte, 33 two steps and a byte, 40 two steps and eight.
    const std::string cases[] = {
        "",
        " ",
        "a",
        "'x'",
        "'x",
        "-",
        "-1",
        "-a",
        "12",
        "123456789012345678",
        "1234567890123456789",
        "9223372036854775807",
        "-9223372036854775808",
        "9223372036854775808",
        "1.5",
        "1.",
        "2e3",
        "3s",
        "4d5",
        "$1F",
        "-$10",
        "12abc",
        "Font.Name",
        "Font.",
        "Font.1",
        "A.B.C",
        "ZZ.\x80$$",
        "A.\xE9 $",
        "'It''s'",
        "'a'#13",
        "'a' + 'b'",
        "'a' +",
        "'a'\n+\n'b'",
        "'a\nb'",
        "#65",
        "{0A 1B}",
        "{0A1}",
        "= : [ ] ( ) < > , +",
        "%",
        "a\x80\xC3\xA9z",
        std::string(40, ' ') + "Name" + std::string(20, ' ') + "= 'x'",
        std::string(33, 'a') + "." + std::string(17, 'b'),
        "'" + std::string(40, 'q') + "'",
        "'" + std::string(40, 'q') + "'" + std::string(20, ' ') + "+ 'r'",
        "'" + std::string(40, 'q'),
        "'" + std::string(20, 'q') + "\n'",
        "a = 'x'\t\v\f\r\n b",
    };
    for (const std::string& text : cases)
        ExpectSameTokens(text);
}

// Texts of runs of the bytes that start or end tokens, long and short, about the 16-byte steps
// in which runs are read and about the end of the text.
TEST(FormLexer, ForTreeReadsTheSameTokensOfMixedRuns) {
    // An array without a terminating zero, so sizeof is the number of pieces.
    const char pieces[] = {' ', '\n', '\t', 'a', 'Z', '_', '0', '7', '.', '-', '$', '\'',   '#',    '+', '=',
                           '[', ']',  '(',  ')', '<', '>', ',', '{', '}', 'e', 'c', '\x80', '\xC3', '%'};
    // A fixed seed gives the same texts on every run, so a failure can be repeated. It must not be
    // zero, because these shifts and XORs would then yield zero for ever.
    unsigned state = 2463534242u;
    auto next = [&]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // From 0 to 7 runs, so the empty text occurs too.
        const unsigned runs = next() % 8;
        for (unsigned r = 0; r < runs; ++r) {
            // One call a statement: the order of a call's arguments is the compiler's, so the
            // texts would differ from build to build.
            const unsigned longRun = next() % 4;
            // About one run in four may reach 40 bytes; the others have 1 to 3, which keeps many
            // token borders in a text.
            const unsigned length = 1 + next() % (longRun == 0 ? 40 : 3);
            text.append(length, pieces[next() % sizeof(pieces)]);
        }
        ExpectSameTokens(text);
        // Ends the test at the first text that failed fatally, where 20000 rounds could each print
        // a failure.
        if (HasFatalFailure())
            return;
    }
}
