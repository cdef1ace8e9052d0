// The dry run of fix prints a module's changes as a unified diff that patch and git apply take:
// hunks with three lines of context, merged where their context meets, at the right lines of
// each text.
#include "host/output/UnifiedDiff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "1\n2\n...\n<count>\n"
std::string Numbered(int count) {
    std::string text;
    // Counting from 1 makes each line's text its own line number, so the numbers in a hunk's
    // header can be checked against the lines below it.
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + "\n";
    return text;
}

// Replaces one whole line; the line ends on both sides of the search keep "5" from matching within
// "15" or "25". The line must be present and not the first, as a line end has to stand before it.
// The new text brings its own line ends, so an empty one removes the line.
std::string Replaced(std::string text, const std::string& line, const std::string& by) {
    // Adding 1 steps over the line end before the match, and the length takes in the one after it:
    // for "10" three characters go.
    text.replace(text.find("\n" + line + "\n") + 1, line.size() + 1, by);
    return text;
}

} // namespace

TEST(UnifiedDiff, WritesEachChangeWithThreeLinesOfContext) {
    // Thirty lines leave full context around changes in the middle, so only the cases at the start
    // and end have it cut short.
    const std::string before = Numbered(30);
    // Hunks leaves out the two file lines, which are the same for each case and are added in the
    // loop.
    struct Case {
        const char* Name;
        std::string After;
        std::string Hunks;
    };
    const Case cases[] = {
        {"a line changed", Replaced(before, "10", "ten\n"), "@@ -7,7 +7,7 @@\n 7\n 8\n 9\n-10\n+ten\n 11\n 12\n 13\n"},
        {"lines added after one", Replaced(before, "10", "10\nA\nB\n"),
         "@@ -8,6 +8,8 @@\n 8\n 9\n 10\n+A\n+B\n 11\n 12\n 13\n"},
        {"a line removed", Replaced(before, "10", ""), "@@ -7,7 +7,6 @@\n 7\n 8\n 9\n-10\n 11\n 12\n 13\n"},
        {"at the start", "0\n" + before, "@@ -1,3 +1,4 @@\n+0\n 1\n 2\n 3\n"},
        {"at the end", before + "31\n", "@@ -28,3 +28,4 @@\n 28\n 29\n 30\n+31\n"},
        {"two changes whose context meets are one hunk", Replaced(Replaced(before, "10", "ten\n"), "16", "sixteen\n"),
         "@@ -7,13 +7,13 @@\n 7\n 8\n 9\n-10\n+ten\n 11\n 12\n 13\n 14\n 15\n-16\n+sixteen\n 17\n 18\n 19\n"},
        {"two changes apart are two hunks", Replaced(Replaced(before, "5", "five\n"), "25", "twenty-five\n"),
         "@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n"
         "@@ -22,7 +22,7 @@\n 22\n 23\n 24\n-25\n+twenty-five\n 26\n 27\n 28\n"},
        {"a line whose like stands nearby", Replaced(before, "10", "10\n9\n10\n"),
         "@@ -8,6 +8,8 @@\n 8\n 9\n 10\n+9\n+10\n 11\n 12\n 13\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnifiedDiff("shop/Dm.dfm", before, c.After), "--- a/shop/Dm.dfm\n+++ b/shop/Dm.dfm\n" + c.Hunks)
            << c.Name;
}

TEST(UnifiedDiff, KeepsLineEndsAsTheFileHasThem) {
    EXPECT_EQ(UnifiedDiff("Dm.dfm", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n"),
              "--- a/Dm.dfm\n+++ b/Dm.dfm\n@@ -1,3 +1,3 @@\n a\r\n-b\r\n+B\r\n c\r\n")
        << "a CR before the LF is part of the line";
    // The marker follows each side's last line separately, as both texts lack the final line end.
    EXPECT_EQ(UnifiedDiff("Dm.dfm", "a\nb", "a\nc"),
              "--- a/Dm.dfm\n+++ b/Dm.dfm\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+c\n"
              "\\ No newline at end of file\n");
    // Gaining only the final line end still counts as a change to the line, and just the old side
    // carries the marker.
    EXPECT_EQ(UnifiedDiff("Dm.dfm", "a\nb", "a\nb\n"),
              "--- a/Dm.dfm\n+++ b/Dm.dfm\n@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b\n");
    // An empty old text is written as "-0,0", while a count of one is left out, so the new side is
    // "+1".
    EXPECT_EQ(UnifiedDiff("Dm.dfm", "", "a\n"), "--- a/Dm.dfm\n+++ b/Dm.dfm\n@@ -0,0 +1 @@\n+a\n");
}

TEST(UnifiedDiff, SaysNothingOfEqualTextsAndNamesAnAbsoluteFileBelowItsSide) {
    // Equal texts give an empty string, without even the two file lines.
    EXPECT_EQ(UnifiedDiff("Dm.dfm", "a\n", "a\n"), "");
    // The path's leading slash is not doubled after "a" and "b".
    EXPECT_EQ(UnifiedDiff("/tmp/Dm.dfm", "a\n", "b\n"), "--- a/tmp/Dm.dfm\n+++ b/tmp/Dm.dfm\n@@ -1 +1 @@\n-a\n+b\n");
}
