/*
 * Checks the text, string list, sorting and compact text routines of the runtime library against
 * literal results or against a simpler reference, such as std::sort or a fold of one byte at a
 * time. Each test builds its own values, so none relies on another or on the order they run in.
 * Many of them go through a table of cases and print the case's name on a failure. Non-ASCII
 * characters are written as the hex escapes of their UTF-8 bytes, which keeps the expected lengths
 * and positions visible.
 */
#include "platform/rtl/CompactText.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RadixSort.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

TEST(Rtl, TrimDropsEveryControlCharacterAndBlank) {
    // The characters cut in front are 9, 13, 10, 32, 1 and 32, those behind are 31 and 32: the
    // limit is the code 32, not a list of known blanks.
    EXPECT_EQ(Trim(std::string("\t\r\n \x01 Path \x1f\x20")), "Path");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("a b"), "a b") << "inner blanks stay";
    // Where char is signed, 0xC3 and 0xA9 are negative, so a plain comparison with 32 would trim
    // the whole character away.
    EXPECT_EQ(Trim("\xC3\xA9"), "\xC3\xA9") << "bytes of non-ASCII characters are above 32";
}

TEST(Rtl, LowerCaseMapsOnlyAToZ) {
    EXPECT_EQ(LowerCase("ModifiedDate_ID"), "modifieddate_id");
    // The bytes C3 84 are the capital umlaut. The escape ends at R because R is no hex digit, so
    // RGER is four letters that do fold.
    EXPECT_EQ(LowerCase("\xC3\x84RGER"), "\xC3\x84rger") << "an upper-case umlaut is not an A-Z letter";
}

// The one comparison of names: equality, order and hash agree, and only A to Z fold.
TEST(Rtl, NamesCompareWithoutRegardToTheCaseOfAToZOnly) {
    struct TCase {
        const char* Name;
        std::string A, B;
        // The exact result, not only its sign: -1, 0 or 1. The swapped call must give its
        // negative.
        int Order; // of A against B
    } cases[] = {
        {"same letters, other case", "ModifiedDate_ID", "MODIFIEDDATE_id", 0},
        {"umlauts do not fold", "\xC3\x84rger", "\xC3\xA4rger", -1},
        {"a shorter prefix sorts first", "Item", "ITEMS", -1},
        {"letters fold to lower case, after the underscore", "a_", "AB", -1},
        {"empty names", "", "", 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SameText(c.A, c.B), c.Order == 0) << c.Name;
        // After folding, "a_" against "AB" compares '_' (95) with 'b' (98) and gives -1. Folding
        // to upper case would compare 95 with 'B' (66) and turn the order around.
        EXPECT_EQ(CompareText(c.A, c.B), c.Order) << c.Name;
        EXPECT_EQ(CompareText(c.B, c.A), -c.Order) << c.Name;
        if (c.Order == 0) {
            EXPECT_EQ(TTextHash{}(c.A), TTextHash{}(c.B)) << c.Name << ": equal names hash alike";
        }
    }
}

// SameText and TTextHash work on eight bytes at once: every byte value, at every place of a word
// and of the tail, folds as the one-byte rule says (A to Z only, nothing of 0x80 and above).
TEST(Rtl, NamesFoldEveryByteAsOneByteAtATimeDoes) {
    // The reference rule: 'A' (65) becomes 97, and '@' (64) and '[' (91), just outside the range,
    // stay as they are.
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    // Lengths below 8 are all tail, 8 and 16 are whole words, and the others are words with a
    // tail: 21 is two words and five bytes.
    for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 15u, 16u, 21u})
        for (std::size_t at = 0; at < length; ++at)
            for (int x = 0; x < 256; ++x)
                for (int y : {x, x ^ 0x20, x ^ 0x80, (x + 1) & 0xFF}) {
                    // The filler differs in case, so the other places must fold too for the names
                    // to match. Of the partners for x, x ^ 0x20 pairs 'A' with 'a', which match,
                    // but also '@' with '`', which do not. x ^ 0x80 catches a fold that loses the
                    // high bit.
                    std::string a(length, 'q');
                    std::string b(length, 'Q');
                    a[at] = static_cast<char>(x);
                    b[at] = static_cast<char>(y);
                    const bool same = fold(static_cast<unsigned char>(x)) == fold(static_cast<unsigned char>(y));
                    // An assertion that ends the test at the first miss: the lengths add up to 91
                    // places, which makes 91 * 256 * 4 = 93184 pairs.
                    ASSERT_EQ(SameText(a, b), same)
                        << "bytes " << x << " and " << y << " at " << at << " of " << length;
                    // Only equal names must share a hash. Different ones may collide, so nothing
                    // is asked of their hashes here.
                    if (same) {
                        ASSERT_EQ(TTextHash{}(a), TTextHash{}(b)) << "bytes " << x << " and " << y << " at " << at;
                    }
                }
    // The digit that differs is at offset 10, in the second word of eight bytes, so a hash that
    // left out later words would fail here.
    EXPECT_NE(TTextHash{}("Categories0ID"), TTextHash{}("Categories1ID")) << "names that differ hash apart";
}

TEST(Rtl, PosAndCopyCountCharactersFromOne) {
    struct Case {
        const char* name;
        std::string s;
        // A value below one is raised to one without shortening the count: -4 with a count of 2
        // gives "ab", not the empty text that an end computed as -4 + 2 would give.
        int index;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        {"middle", "abcdef", 2, 3, "bcd"},
        {"index below one counts as one", "abcdef", -4, 2, "ab"},
        {"count past the end is clamped", "abcdef", 5, 100, "ef"},
        {"index past the end", "abcdef", 7, 1, ""},
        {"zero count", "abcdef", 1, 0, ""},
        {"negative count", "abcdef", 1, -1, ""},
        {"multi-byte characters are not split", "\xC3\xA4\xC3\xB6\xC3\xBC", 2, 1, "\xC3\xB6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Copy(c.s, c.index, c.count), c.expected) << c.name;

    EXPECT_EQ(Pos("=", "ItemID=CatID"), 7);
    EXPECT_EQ(Pos("=", "no equals"), 0);
    EXPECT_EQ(Pos("", "abc"), 0) << "an empty needle is never found";
    // The '=' is the fifth byte but the third character, as each umlaut before it takes two bytes.
    EXPECT_EQ(Pos("=", "\xC3\xA4\xC3\xB6=x"), 3) << "position counts characters, not bytes";
    EXPECT_EQ(Length("\xC3\xA4x"), 2);
}

TEST(Rtl, FormatPutsArgumentsInOrder) {
    // Each placeholder takes the next argument of the list, which may mix texts and numbers.
    EXPECT_EQ(Format("Current size for field %s is %d bytes but minimum size is %d Bytes",
                     {std::string("Category List Type"), 31, 32}),
              "Current size for field Category List Type is 31 bytes but minimum size is 32 Bytes");
    EXPECT_EQ(Format("%s is a required field ", {"Item Path"}), "Item Path is a required field ");
    // "%%" prints one percent sign and uses up no argument, so -5 is still there for %d.
    EXPECT_EQ(Format("100%% of %d", {std::int64_t{-5}}), "100% of -5");
    EXPECT_THROW(Format("%s and %s", {"one"}), EConvertError) << "a missing argument";
    EXPECT_THROW(Format("%d", {"text"}), EConvertError) << "an argument of the wrong kind";
}

TEST(Rtl, StringListTextEndsEveryLineWithABreak) {
    TStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("Category DataSet is not allocated");
    list.Add("");
    list.Add("Item DataSet is not allocated");
    // The empty string in the middle is a line of its own, hence two breaks in a row.
    EXPECT_EQ(list.Text(), "Category DataSet is not allocated\n\nItem DataSet is not allocated\n");

    TStringList back;
    // Holds three breaks, CR LF, LF and LF, which give the lines "a", "b", "" and "c". The empty
    // third line counts.
    back.SetText("a\r\nb\n\nc");
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(back[1], "b") << "a CR before the LF is part of the break";
    EXPECT_EQ(back[3], "c") << "a last line without break is kept";
}

TEST(Rtl, StringListReportsChangesAndBadIndexes) {
    TStringList list{"x", "y"};
    int changes = 0;
    // Set after the list was built from "x" and "y", so those two are not counted. Add, Delete and
    // Assign then report once each, which makes 3, although Assign replaces two strings at once.
    list.OnChange = [&] { ++changes; };
    list.Add("z");
    list.Delete(0);
    TStringList other{"1"};
    list.Assign(other);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.Text(), "1\n");
    // One string is left after the Assign, so 1 is the first index past the end.
    EXPECT_THROW(list[1], EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_EQ(list.IndexOf("1"), 0);
    EXPECT_EQ(list.IndexOf("2"), -1);
}

TEST(Rtl, AssignedStringListsChangeApart) {
    // Each change of one list after an Assign, on either side, leaves the other as it was.
    struct TCase {
        const char* Name;
        std::function<void(TStringList&)> Change;
    };
    const TCase cases[] = {
        {"Add", [](TStringList& l) { l.Add("c"); }},          {"Put", [](TStringList& l) { l.Put(0, "z"); }},
        {"Insert", [](TStringList& l) { l.Insert(0, "z"); }}, {"Delete", [](TStringList& l) { l.Delete(0); }},
        {"Clear", [](TStringList& l) { l.Clear(); }},         {"SetText", [](TStringList& l) { l.SetText("z\n"); }},
    };
    for (const TCase& c : cases) {
        // Lists that shared their strings after an Assign would have to part whichever of the two
        // is changed first, so both directions are tried.
        for (bool changeSource : {false, true}) {
            // Built anew for each run, as the change before has altered one of the lists.
            TStringList source{"a", "b"};
            TStringList copy;
            copy.Assign(source);
            TStringList& changed = changeSource ? source : copy;
            const TStringList& kept = changeSource ? copy : source;
            c.Change(changed);
            EXPECT_EQ(kept.Text(), "a\nb\n") << c.Name << (changeSource ? " on the source" : " on the copy");
            // Without this a change that did nothing would pass the check above.
            EXPECT_NE(changed.Text(), "a\nb\n") << c.Name;
        }
    }
}

TEST(Rtl, RadixSortedPairsStandInTheOrderOfStdSort) {
    using TPairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    struct TCase {
        const char* Name;
        TPairs Pairs;
    };
    std::vector<TCase> cases{
        {"none", {}},
        {"one", {{5, 1}}},
        {"all the same", {{7, 7}, {7, 7}, {7, 7}}},
        {"descending", {{3, 0}, {2, 9}, {2, 1}, {1, 0}, {0, 5}}},
        {"only the high byte differs", {{0x02000000, 0}, {0x01000000, 0}, {0xFF000000, 0}, {0x00000000, 0}}},
        {"equal firsts ordered by second's high byte", {{4, 0x01000000}, {4, 0xFF000000}, {4, 2}, {3, 0x80000000}}},
    };
    // A name index's sort: hashes spread over all their bytes, each with a place among thousands,
    // some hashes shared.
    std::mt19937 random(17);
    // Gets 5000 * 3 = 15000 pairs. The 715 places divisible by 7 take hashes below 64, so 2145
    // pairs share at most 64 hashes and their order rests on the second number. Here the places
    // already ascend; only the shuffled copy makes the sort order them itself.
    TPairs index;
    for (std::uint32_t place = 0; place < 5000; ++place)
        for (int named = 0; named < 3; ++named)
            index.push_back({static_cast<std::uint32_t>(random()) % (place % 7 == 0 ? 64 : 0xFFFFFFFF), place});
    cases.push_back({"a name index, in the order of its places", index});
    // The case added above holds its own copy of the pairs, so shuffling does not disturb it.
    std::shuffle(index.begin(), index.end(), random);
    cases.push_back({"a name index, shuffled", index});
    for (TCase& c : cases) {
        TPairs expected = c.Pairs;
        // Pairs compare by the first number, then by the second, both unsigned: 0xFF000000 comes
        // last, where a signed comparison would put it before 0.
        std::sort(expected.begin(), expected.end());
        RadixSortPairs(c.Pairs);
        EXPECT_EQ(c.Pairs, expected) << c.Name;
    }
}

// Both sides of the fifteen bytes kept in place, and bytes that a C string would end at.
TEST(Rtl, CompactTextKeepsEveryByteInPlaceAndOnTheHeap) {
    // The texts of 15 and 16 bytes stand on either side of the limit. The length 19 is 18
    // characters plus the literal's closing zero, so that text also ends in a NUL. The last has
    // 70003 bytes, more than a 16-bit length can hold.
    const std::string cases[] = {"",
                                 "A",
                                 "Categories0Name",
                                 "Categories0Names",
                                 std::string("nul\0inside\0fifteen", 19),
                                 std::string(70000, 'x') + "end"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.size());
        TCompactText compact(text);
        EXPECT_EQ(compact.View(), text);
        EXPECT_EQ(compact.size(), text.size());
        // Made before the move, so it must still hold the text once the source has given up its
        // bytes.
        const TCompactText copy(compact);
        TCompactText moved(std::move(compact));
        EXPECT_EQ(copy.View(), text);
        EXPECT_EQ(moved.View(), text);
        EXPECT_TRUE(compact.empty()) << "a moved-from text is empty, not sharing the bytes";
        // Assigns over a target of each length, so a text on the heap replaces one in place and
        // the other way round.
        for (const std::string& other : cases) {
            TCompactText assigned(other);
            assigned = copy;
            EXPECT_EQ(assigned.Str(), text);
        }
        // A view of its own bytes, shorter or the same.
        moved = moved.View().substr(moved.size() / 2);
        // The assigned view points into the target's own bytes, so they must be read before they
        // are released or overwritten. A text of 16 bytes shrinks to 8 here, which passes from the
        // heap into the object.
        EXPECT_EQ(moved.View(), std::string_view(text).substr(text.size() / 2));
        // A second name for the same object, so the next assignment is one to itself and must keep
        // the bytes.
        const TCompactText& same = moved;
        moved = same;
        EXPECT_EQ(moved.View(), std::string_view(text).substr(text.size() / 2));
    }
    // With pointers of eight bytes this is 16: the fifteen bytes kept in place leave a single byte
    // for everything else. A member added to the class stops the build here.
    static_assert(sizeof(TCompactText) == 2 * sizeof(void*));
}
