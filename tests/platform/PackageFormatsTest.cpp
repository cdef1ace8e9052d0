// The readers of the package mechanism's resources: the package information, the package
// options, the description and the version resource. Each takes any bytes: what it does not
// accept raises EResourceFormatError with the source and the line.
#include "platform/packages/PackageDescription.h"
#include "platform/packages/PackageInfo.h"
#include "platform/packages/PackageOptions.h"
#include "platform/packages/VersionInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Feeds byte strings to the four resource readers and compares either the values read or the exact
// error message. The three text formats open with a heading line that names the format and its
// version, and their errors count lines from 1; the description is bare 16-bit characters, and its
// errors count positions from 1. Failures go through ErrorOf, which turns the outcome of a read
// into a string. This text is the well-formed package information that is read whole in one test
// and cut at every length in another.
const std::string GoodInfo = "PACKAGEINFO 1\n"
                             "flags designonly ignoredupunits\n"
                             "requires 2\n"
                             "rtl150.bpl\n"
                             "Vexa-Pkg+1.bpl\n"
                             "contains 3\n"
                             "Pkg main\n"
                             "SysInit\n"
                             "Vcl.Forms weak implicit\n"
                             "name Pkg\n";

// Gives the message of the EResourceFormatError that read raises, or "(read)" when it returns
// normally, so an input wrongly accepted shows up as a plain mismatch. An exception of another
// type is not caught here and fails the test.
template <class Read> std::string ErrorOf(Read read) {
    try {
        read();
    } catch (const EResourceFormatError& e) {
        return e.Message;
    }
    return "(read)";
}

std::string InfoError(const std::string& bytes) {
    return ErrorOf([&] { ReadPackageInfo(bytes, "P"); });
}

// Writes each 16-bit unit low byte first, so U+00E9 becomes E9 00. Surrogates pass through
// unpaired or not, and no closing zero is added; a test that wants one puts it in the text.
std::string Utf16(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

} // namespace

TEST(PackageInfo, ReadsFlagsRequiresContainsAndName) {
    TPackageInfo info = ReadPackageInfo(GoodInfo, "P");
    EXPECT_EQ(info.Flags, unsigned{pfDesignOnly | pfIgnoreDupUnits});
    EXPECT_EQ(info.Requires, (std::vector<std::string>{"rtl150.bpl", "Vexa-Pkg+1.bpl"}));
    // A unit without words after its name has flags 0; several words are combined into one value.
    EXPECT_EQ(info.Contains, (std::vector<TContainedUnit>{
                                 {"Pkg", ufMainUnit}, {"SysInit", 0}, {"Vcl.Forms", ufWeakUnit | ufImplicitUnit}}));
    EXPECT_EQ(info.Name, "Pkg");
}

TEST(PackageInfo, AllowsNoFlagsAndNoRequiredPackages) {
    TPackageInfo info = ReadPackageInfo("PACKAGEINFO 1\nflags\nrequires 0\ncontains 1\nU\nname U\n", "P");
    EXPECT_EQ(info.Flags, 0u);
    EXPECT_TRUE(info.Requires.empty());
    ASSERT_EQ(info.Contains.size(), 1u);
}

TEST(PackageInfo, RejectsWhatItDoesNotAcceptWithTheLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    const std::string head = "PACKAGEINFO 1\nflags\n";
    // Some cases also fix which check comes first: a carriage return after the heading is reported
    // as a control character, not as a wrong heading, and a cut UTF-8 sequence wins over the
    // missing line feed. The NUL case gives its length, 16, because the literal would otherwise
    // end at the zero byte.
    const Case cases[] = {
        {"empty", "", "P, line 1: the last line has no line feed"},
        {"no final line feed", "PACKAGEINFO 1", "P, line 1: the last line has no line feed"},
        {"other format", "VERSIONINFO 1\n", "P, line 1: expected \"PACKAGEINFO 1\""},
        {"other version", "PACKAGEINFO 2\n", "P, line 1: expected \"PACKAGEINFO 1\""},
        {"carriage return", "PACKAGEINFO 1\r\n", "P, line 1: control character 13"},
        {"NUL", std::string("PACKAGEINFO 1\n\0\n", 16), "P, line 2: control character 0"},
        {"not UTF-8", "PACKAGEINFO 1\nflags \xC0\x80\n", "P, line 2: bytes that are not UTF-8"},
        {"cut UTF-8", "PACKAGEINFO 1\n\xE2\x82", "P, line 2: bytes that are not UTF-8"},
        {"ends early", "PACKAGEINFO 1\n", "P, line 2: ends before \"flags\""},
        {"unknown flag", head.substr(0, 14) + "flags never\n",
         "P, line 2: unknown, repeated or misplaced flag \"never\""},
        {"repeated flag", head.substr(0, 14) + "flags runonly runonly\n",
         "P, line 2: unknown, repeated or misplaced flag \"runonly\""},
        {"flags out of order", head.substr(0, 14) + "flags runonly designonly\n",
         "P, line 2: unknown, repeated or misplaced flag \"designonly\""},
        {"trailing blank", head.substr(0, 14) + "flags \n", "P, line 2: a stray blank"},
        {"double blank", head + "requires  1\n", "P, line 3: a stray blank"},
        {"count missing", head + "requires\n", "P, line 3: expected \"requires\" and one value, got \"requires\""},
        {"count not a number", head + "requires x\n", "P, line 3: expected a count, got \"x\""},
        {"count negative", head + "requires -1\n", "P, line 3: expected a count, got \"-1\""},
        {"count too long", head + "requires 00001\n",
         "P, line 3: expected a count of one to four digits, got \"00001\""},
        {"count too big", head + "requires 257\n", "P, line 3: count 257 is more than the 256 allowed"},
        {"count beyond the text", head + "requires 3\nrtl150.bpl\n", "P, line 5: ends before required package 2"},
        {"folder in a name", head + "requires 1\n../x.bpl\n", "P, line 4: \"../x.bpl\" is not a package file name"},
        {"slash in a name", head + "requires 1\nsub/x.bpl\n", "P, line 4: \"sub/x.bpl\" is not a package file name"},
        {"required twice", head + "requires 2\na.bpl\nA.BPL\n", "P, line 5: package A.BPL is required twice"},
        {"no unit", head + "requires 0\ncontains 0\n", "P, line 4: a package contains at least one unit"},
        {"bad unit name", head + "requires 0\ncontains 1\n1Unit\n", "P, line 5: \"1Unit\" is not a unit name"},
        {"empty dotted part", head + "requires 0\ncontains 1\nVcl..Forms\n",
         "P, line 5: \"Vcl..Forms\" is not a unit name"},
        {"unit twice", head + "requires 0\ncontains 2\nA\na\n", "P, line 6: unit a is contained twice"},
        {"two main units", head + "requires 0\ncontains 2\nA main\nB main\n", "P, line 6: a second main unit, B"},
        {"unknown unit flag", head + "requires 0\ncontains 1\nA package\n",
         "P, line 5: unknown, repeated or misplaced flag \"package\""},
        {"no name", head + "requires 0\ncontains 1\nA\n", "P, line 6: ends before \"name\""},
        {"bad package name", head + "requires 0\ncontains 1\nA\nname A-B\n",
         "P, line 6: \"A-B\" is not a package name"},
        {"line after the name", head + "requires 0\ncontains 1\nA\nname A\nmore\n",
         "P, line 7: a line after the package name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoError(c.bytes), c.message) << c.name;
}

TEST(PackageInfo, BoundsTheTextAndItsLines) {
    // This text also lacks a line feed and is one overlong line, yet the message names no line:
    // the total size is checked before the lines are.
    EXPECT_EQ(InfoError(std::string(MaxResourceTextSize + 1, 'a')), "P: 65537 bytes, more than the 65536 allowed");
    EXPECT_EQ(InfoError("PACKAGEINFO 1\n" + std::string(MaxResourceLineLength + 1, 'a') + "\n"),
              "P, line 2: line longer than 1024 bytes");
    // 256 characters fit within the line limit, so the line gets as far as the name check and
    // fails there.
    EXPECT_EQ(InfoError("PACKAGEINFO 1\nflags\nrequires 0\ncontains 1\n" + std::string(256, 'U') + "\n"),
              "P, line 5: \"" + std::string(256, 'U') + "\" is not a unit name")
        << "names are at most 255 characters";
}

TEST(PackageInfo, EveryCutOfAGoodTextIsRejected) {
    // The longest cut lacks just the final line feed, so even a text with all its content is
    // refused without it.
    for (std::size_t length = 0; length < GoodInfo.size(); ++length)
        EXPECT_NE(InfoError(GoodInfo.substr(0, length)), "(read)") << length << " bytes";
}

TEST(PackageOptions, ReadsKeysAndValuesInTheirOrder) {
    TPackageOptions options =
        ReadPackageOptions("PACKAGEOPTIONS 1\nDescription=A = B, with blanks \nEmpty=\nLanguage=C++20\n", "O");
    ASSERT_EQ(options.Settings.size(), 3u);
    // The later '=' and the trailing blank belong to the value; blanks are not trimmed here,
    // unlike in package information, where a stray one is an error.
    EXPECT_EQ(options.Description(), "A = B, with blanks ") << "everything after the first '='";
    EXPECT_EQ(options.Value("empty"), "");
    EXPECT_EQ(options.Value("LANGUAGE"), "C++20");
    // A missing key and one with an empty value both give an empty string; only Settings tells
    // them apart.
    EXPECT_EQ(options.Value("Missing"), "");
}

TEST(PackageOptions, RejectsBadKeysAndRepeatedOnes) {
    const auto error = [](const std::string& bytes) { return ErrorOf([&] { ReadPackageOptions(bytes, "O"); }); };
    EXPECT_EQ(error("PACKAGEOPTIONS 1\nNoValue\n"), "O, line 2: expected <key>=<value>, got \"NoValue\"");
    EXPECT_EQ(error("PACKAGEOPTIONS 1\n=x\n"), "O, line 2: \"\" is not a key");
    EXPECT_EQ(error("PACKAGEOPTIONS 1\nA.B=x\n"), "O, line 2: \"A.B\" is not a key");
    // Keys are compared without regard to case, and the message shows the key as the second line
    // spells it.
    EXPECT_EQ(error("PACKAGEOPTIONS 1\nA=1\na=2\n"), "O, line 3: key a stands twice");
    std::string many = "PACKAGEOPTIONS 1\n";
    for (std::size_t i = 0; i <= MaxPackageOptions; ++i)
        many += "K" + std::to_string(i) + "=v\n";
    EXPECT_EQ(error(many), "O, line 258: more than 256 settings");
}

TEST(PackageDescription, ReadsSixteenBitCharactersWithOrWithoutTheClosingZero) {
    EXPECT_EQ(ReadPackageDescription(Utf16(u"Vexa"), "D"), "Vexa");
    // The zero is appended to a string object because one at the end of a literal would not be
    // counted as part of the text.
    EXPECT_EQ(ReadPackageDescription(Utf16(std::u16string(u"Vexa") + u'\0'), "D"), "Vexa");
    // The second character lies above U+FFFF, so it arrives as two 16-bit units and leaves as four
    // bytes of UTF-8.
    EXPECT_EQ(ReadPackageDescription(Utf16(u"\u00e9\U0001F600"), "D"), "\xC3\xA9\xF0\x9F\x98\x80")
        << "a surrogate pair makes one character";
    EXPECT_EQ(ReadPackageDescription("", "D"), "");
}

TEST(PackageDescription, RejectsWhatIsNoDescription) {
    const auto error = [](const std::string& bytes) { return ErrorOf([&] { ReadPackageDescription(bytes, "D"); }); };
    EXPECT_EQ(error("abc"), "D: an odd number of bytes, 3, for 16-bit characters");
    // The explicit length 3 keeps the zero and the b after it; a zero is accepted only as the last
    // character.
    EXPECT_EQ(error(Utf16(std::u16string(u"a\0b", 3))), "D: a 0 character at position 2, before the end");
    EXPECT_EQ(error(Utf16(u"a\nb")), "D: control character 10 at position 2");
    // The literal is in two pieces because the a would otherwise be taken as a further hex digit
    // of the escape.
    EXPECT_EQ(error(Utf16(u"\xD800"
                          u"a")),
              "D: an unpaired high surrogate at position 1");
    EXPECT_EQ(error(Utf16(u"a\xDC00")), "D: an unpaired low surrogate at position 2");
    // The limit counts 16-bit characters, not bytes: these 1025 take 2050 bytes.
    EXPECT_EQ(error(Utf16(std::u16string(MaxDescriptionLength + 1, u'a'))),
              "D: 1025 characters, more than the 1024 allowed");
}

TEST(VersionInfo, ReadsNumbersAndTexts) {
    TVersionInfo info = ReadVersionInfo(
        "VERSIONINFO 1\nFILEVERSION 1.2.3.65535\nPRODUCTVERSION 0.0.0.0\nSTRING FileVersion=1.2.3\n", "V");
    // 65535 is the largest value a 16-bit part can hold.
    EXPECT_EQ(info.FileVersion.Parts, (std::array<std::uint16_t, 4>{1, 2, 3, 65535}));
    EXPECT_EQ(info.FileVersion.ToString(), "1.2.3.65535");
    EXPECT_EQ(info.ProductVersion.ToString(), "0.0.0.0");
    EXPECT_EQ(info.String("fileversion"), "1.2.3");
    // The PRODUCTVERSION line does not answer for a STRING of that name; the numbers and the texts
    // are kept apart.
    EXPECT_EQ(info.String("ProductVersion"), "");
}

TEST(VersionInfo, RejectsBadNumbersAndTexts) {
    const auto error = [](const std::string& body) {
        return ErrorOf([&] { ReadVersionInfo("VERSIONINFO 1\n" + body, "V"); });
    };
    const std::string numbers = "FILEVERSION 1.0.0.0\nPRODUCTVERSION 1.0.0.0\n";
    EXPECT_EQ(error("PRODUCTVERSION 1.0.0.0\n"),
              "V, line 2: expected \"FILEVERSION <a>.<b>.<c>.<d>\", got \"PRODUCTVERSION 1.0.0.0\"");
    EXPECT_EQ(error("FILEVERSION 1.0.0\n"), "V, line 2: expected four numbers joined by dots, got \"1.0.0\"");
    // The first three parts each end at a dot and the fourth takes all that is left, here "0.0",
    // which is not a number.
    EXPECT_EQ(error("FILEVERSION 1.0.0.0.0\n"), "V, line 2: expected a number, got \"0.0\"")
        << "the last part runs to the end";
    EXPECT_EQ(error("FILEVERSION 1.0.0.65536\n"), "V, line 2: version number 65536 is above 65535");
    // Six digits are refused for their length before the value is looked at; 65536 has five and so
    // reaches the range check.
    EXPECT_EQ(error("FILEVERSION 1.0.0.999999\n"),
              "V, line 2: expected a number of one to five digits, got \"999999\"");
    // The two dots leave an empty second part, which fails the same digit count from below.
    EXPECT_EQ(error("FILEVERSION 1..0.0\n"), "V, line 2: expected a number of one to five digits, got \"\"");
    EXPECT_EQ(error("FILEVERSION 1.0.0.0\n"), "V, line 3: ends before PRODUCTVERSION");
    EXPECT_EQ(error(numbers + "VALUE a=b\n"), "V, line 4: expected \"STRING <key>=<value>\", got \"VALUE a=b\"");
    EXPECT_EQ(error(numbers + "STRING a b=c\n"), "V, line 4: \"a b\" is not a key");
    EXPECT_EQ(error(numbers + "STRING a=1\nSTRING A=2\n"), "V, line 5: key A stands twice");
}
