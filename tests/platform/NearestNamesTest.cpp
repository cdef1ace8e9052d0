// The names suggested for a word that names nothing known: near in edits, else begun by it.
#include "platform/rtl/NearestNames.h"

#include <gtest/gtest.h>

namespace {

// Compares words by edit distance, picks suggestions for a mistyped word from a list of known
// names, and checks the sentence ending made from such suggestions. The lists here are shared,
// unchanging input: the suggestion cases refer to them rather than copy them. Each test is a table
// or a row of plain calls and keeps no state, so the tests can run in any order.
const std::vector<std::string> Commands = {"packages", "inspect", "check", "edit", "fix", "convert", "open", "help"};
const std::vector<std::string> Options = {"--package", "--json", "--connect", "--connections", "--module"};
const std::vector<std::string> Properties = {"Name", "Tag", "FieldMapping", "DataSource", "DataSet"};
const std::vector<std::string> Ties = {"Tag", "Tab1", "Tap"};

} // namespace

TEST(NearestNames, EachKindOfTypingSlipIsOneEdit) {
    struct TCase {
        const char* Name;
        const char* A;
        const char* B;
        int Distance;
    };
    // Exchanging two neighbours costs one edit, not the two that replacing each letter would cost:
    // "chcek" is 1 from "check". Case costs nothing.
    const TCase cases[] = {
        {"equal", "check", "check", 0},
        {"a letter missing", "chek", "check", 1},
        {"a letter added", "checkk", "check", 1},
        {"a letter replaced", "chack", "check", 1},
        {"two neighbours swapped", "chcek", "check", 1},
        {"only the case differs", "FIELDMAPPING", "FieldMapping", 0},
        {"from nothing", "", "fix", 3},
        {"nothing alike", "abc", "xyz", 3},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EditDistance(c.A, c.B), c.Distance) << c.Name;
        // The distance has to be the same both ways, so an added letter costs as much as a missing
        // one.
        EXPECT_EQ(EditDistance(c.B, c.A), c.Distance) << c.Name << ", the other way round";
    }
}

TEST(NearestNames, SuggestsTheNearestNamesOrThoseTheWordBegins) {
    using TNames = std::vector<std::string>;
    struct TCase {
        const char* Name;
        std::string Word;
        const TNames& Known;
        TNames Expected;
    };
    // "DataSe" is 1 edit from "DataSet" but 4 from "DataSource", so just the nearest is kept.
    // "Taq" is 1 from "Tag" and "Tap" and 2 from "Tab1". "--con" is 4 or more edits from the names
    // it begins, so those come from the prefix rule.
    const TCase cases[] = {
        {"a command with a letter missing", "chek", Commands, {"check"}},
        {"a command with two letters swapped", "inpsect", Commands, {"inspect"}},
        {"a property misspelt", "FieldMaping", Properties, {"FieldMapping"}},
        {"a property in other case is no slip", "fieldmapping", Properties, {}},
        {"the nearest of two alike", "DataSe", Properties, {"DataSet"}},
        {"a tie keeps both, in the order given", "Taq", Ties, {"Tag", "Tap"}},
        {"an option without its last letters", "--con", Options, {"--connect", "--connections"}},
        {"an option one letter off", "--jsn", Options, {"--json"}},
        {"too far from everything", "frobnicate", Commands, {}},
        {"a short word begins names but is not taken for them", "co", Commands, {}},
        {"nothing typed", "", Commands, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NearestNames(c.Word, c.Known), c.Expected) << c.Name;
}

TEST(NearestNames, TheSuggestionReadsAsASentenceEnd) {
    // No names give an empty string, so a message can be followed by the result without a check.
    EXPECT_EQ(DidYouMean({}), "");
    EXPECT_EQ(DidYouMean({"check"}, "'"), "; did you mean 'check'?");
    EXPECT_EQ(DidYouMean({"FieldMapping"}), "; did you mean FieldMapping?");
    EXPECT_EQ(DidYouMean({"--connect", "--connections"}, "'"), "; did you mean '--connect' or '--connections'?");
    EXPECT_EQ(DidYouMean({"A", "B", "C"}), "; did you mean A, B or C?");
}
