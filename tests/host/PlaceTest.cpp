// Every place is written one way, FILE:LINE:COLUMN: severity: text, as compilers write theirs:
// the form editors' problem matchers and build logs read, with the text kept byte for byte.
#include "host/output/Place.h"
#include "platform/forms/ParserError.h"

#include <gtest/gtest.h>

#include <regex>

TEST(Place, IsWrittenAsCompilersWriteTheirs) {
    struct TCase {
        const char* Name;
        TPlace Place;
        TSeverity Severity;
        std::string Text;
        std::string Expected;
    };
    const TCase cases[] = {
        {"a line and column",
         {"dir/Shop.dfm", 44, 5, {}},
         TSeverity::Error,
         "Field Path not found ",
         "dir/Shop.dfm:44:5: error: Field Path not found "},
        {"a warning",
         {"Shop.dfm", 3, 1, {}},
         TSeverity::Warning,
         "size differs",
         "Shop.dfm:3:1: warning: size differs"},
        {"a note",
         {"<stdin>", 2, 7, {}},
         TSeverity::Note,
         "the dialog suggests 'Data'",
         "<stdin>:2:7: note: the dialog suggests 'Data'"},
        {"a byte of a binary file",
         {"Cut.dfm", 0, 0, std::size_t{812}},
         TSeverity::Error,
         "cut short",
         "Cut.dfm: error: at byte 812: cut short"},
        {"the file as a whole",
         {"<stdin>", 0, 0, {}},
         TSeverity::Error,
         "the script ended",
         "<stdin>: error: the script ended"},
    };
    // What GCC's problem matchers (VS Code's $gcc, GitHub's) read of a line.
    const std::regex matcher(R"(^(.*):(\d+):(\d+):\s+(warning|error|note):\s+(.*)$)");
    for (const TCase& c : cases) {
        // The line needs a name of its own: the match below refers into this string, so it has to
        // live as long as the match.
        const std::string line = PlacedMessage(c.Place, c.Severity, c.Text);
        EXPECT_EQ(line, c.Expected) << c.Name;
        // Places without a line have no numbers for the matcher to find, so only their exact text
        // is checked.
        if (c.Place.Line == 0)
            continue;
        std::smatch match;
        // ASSERT, as the groups below hold nothing when the line does not match.
        ASSERT_TRUE(std::regex_match(line, match, matcher)) << c.Name;
        EXPECT_EQ(match[1], c.Place.File) << c.Name;
        // The pattern takes any blanks before the text as part of the separator, so this shows
        // that blanks at the end are kept, as in the first case.
        EXPECT_EQ(match[5], c.Text) << c.Name << ": the text whole, trailing blank and all";
    }
}

TEST(Place, ColoursThePlaceAndTheSeverityAsCompilersDo) {
    // The place is bold and the severity bold in its own colour: 31 red, 35 magenta, 36 cyan. Each
    // is reset before what follows, so the text itself stays uncoloured. Without the fourth
    // argument, as in the test above, no escape is written.
    EXPECT_EQ(PlacedMessage({"a.dfm", 1, 2, {}}, TSeverity::Error, "bad", true),
              "\x1b[1ma.dfm:1:2:\x1b[0m \x1b[1;31merror:\x1b[0m bad");
    EXPECT_EQ(PlacedMessage({"a.dfm", 1, 2, {}}, TSeverity::Warning, "w", true),
              "\x1b[1ma.dfm:1:2:\x1b[0m \x1b[1;35mwarning:\x1b[0m w");
    EXPECT_EQ(PlacedMessage({"a.dfm", 1, 2, {}}, TSeverity::Note, "n", true),
              "\x1b[1ma.dfm:1:2:\x1b[0m \x1b[1;36mnote:\x1b[0m n");
}

TEST(Place, AnErrorRaisedAtAPlaceIsWrittenFromItsParts) {
    const EParserError text("Shop.dfm", 4, 15, "unterminated string");
    // ErrorText gives the place and the text without a severity.
    EXPECT_EQ(ErrorText(text), "Shop.dfm:4:15: unterminated string");
    EXPECT_EQ(text.Message, "Shop.dfm(4:15): unterminated string") << "the platform's own text stays";
    const EParserError binary("Shop.dfm", std::size_t{20}, "cut short");
    // Reason is the text without its place. Passing Message, which already begins with the place,
    // would write the place twice.
    EXPECT_EQ(PlacedMessage(PlaceOf(binary), TSeverity::Error, binary.Reason),
              "Shop.dfm: error: at byte 20: cut short");
    // An exception that carries no place gives its message unchanged.
    EXPECT_EQ(ErrorText(Exception("plain")), "plain");
}
