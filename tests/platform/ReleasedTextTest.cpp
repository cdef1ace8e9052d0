// A text whose parts are given back to the system reads them back from its file as they were,
// and refuses to when the file changed on disk since it was read.
#include "platform/rtl/ReleasedText.h"
#include "platform/forms/FormTree.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/RegularFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t PageBytes = 4096;

// Many pages of lines, no byte of them zero.
std::string Lines(std::size_t bytes) {
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += "  Value" + std::to_string(i) + " = 'abcdefghijklmnopqrstuvwxyz'\n";
    return text;
}

// The offsets of the first and the end of the whole pages of text within [begin, end).
std::pair<std::size_t, std::size_t> WholePages(const std::string& text, std::size_t begin, std::size_t end) {
    const auto base = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (base + begin + PageBytes - 1) / PageBytes * PageBytes;
    const std::uintptr_t last = (base + end) / PageBytes * PageBytes;
    return {first - base, last - base};
}

class ReleasedTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Original = Lines(20 * PageBytes);
        Folder.Write("Module.dfm", Original);
        Blocks.clear();
        Text = ReadRegularFile(Path(), &Version, 0, &Blocks);
    }
    std::string Path() const { return Folder.File("Module.dfm"); }

    TTempFolder Folder;
    std::string Original;
    std::string Text;
    TFileVersion Version;
    std::vector<std::uint64_t> Blocks;
};

} // namespace

TEST_F(ReleasedTextTest, ReleasedPagesReadAsZeroAndComeBackAsTheFileHoldsThem) {
    if (TReleasedText::Kept())
        GTEST_SKIP() << "BRELT_RELEASED_TEXT=keep releases nothing";
    TReleasedText released(Text, Path(), Version, Blocks);
    const std::size_t begin = 1000;
    const std::size_t end = 15 * PageBytes + 123;
    released.Release(begin, end);
    const auto [first, last] = WholePages(Text, begin, end);
    ASSERT_LT(first, last);
    EXPECT_EQ(Text.substr(first, last - first), std::string(last - first, '\0'))
        << "the whole pages within are given back";
    EXPECT_EQ(Text.substr(0, begin), Original.substr(0, begin)) << "bytes before the range stay";
    EXPECT_EQ(Text.substr(end), Original.substr(end)) << "bytes after the range stay";
    EXPECT_TRUE(released.Released(first, first + 1));
    EXPECT_FALSE(released.Released(end, Text.size()));

    // A few bytes in the middle come back, and at least they; then all of it.
    const std::size_t some = first + PageBytes + 10;
    released.Restore(some, some + 40, TReadBackReason::Part);
    EXPECT_EQ(Text.substr(some, 40), Original.substr(some, 40));
    EXPECT_FALSE(released.Released(some, some + 40));
    EXPECT_TRUE(released.Released(first, first + 1)) << "bytes not asked for stay given back";
    released.RestoreAll();
    EXPECT_EQ(Text, Original);
    EXPECT_EQ(released.ReleasedBytes(), 0u);
}

TEST_F(ReleasedTextTest, ReleasesOneAfterAnotherLeaveNoPageBehind) {
    if (TReleasedText::Kept())
        GTEST_SKIP() << "BRELT_RELEASED_TEXT=keep releases nothing";
    TReleasedText released(Text, Path(), Version, Blocks);
    // Each release ends inside a page that the next one begins in.
    std::size_t end = 100;
    for (; end + 1500 <= 12 * PageBytes; end += 1500)
        released.Release(end, end + 1500);
    // The whole pages of what was given back, wherever the text begins in its first page.
    const auto [first, last] = WholePages(Text, 100, end);
    EXPECT_EQ(Text.substr(first, last - first), std::string(last - first, '\0'));
    released.RestoreAll();
    EXPECT_EQ(Text, Original);
}

TEST_F(ReleasedTextTest, AFileChangedOnDiskIsNotReadBack) {
    if (TReleasedText::Kept())
        GTEST_SKIP() << "BRELT_RELEASED_TEXT=keep releases nothing";
    // Rewritten with as many bytes, or grown, the modification time set apart from the read's;
    // rewritten within the same tick of the clock, where only the bytes tell; and so after a
    // first read back that found the file as it was, and put back as it was after the second.
    const struct {
        const char* Name;
        bool Grow;
        bool SameTime;
        bool ReadBackBefore;
    } cases[] = {{"rewritten in place", false, false, false},
                 {"grown", true, false, false},
                 {"rewritten in one tick", false, true, false},
                 {"rewritten in one tick between two read backs", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        TReleasedText released(Text, Path(), Version, Blocks);
        released.Release(0, 10 * PageBytes);
        if (c.ReadBackBefore)
            released.Restore(PageBytes, PageBytes + 10, TReadBackReason::Line);
        std::string changed = Original;
        changed[5 * PageBytes] = 'X';
        if (c.Grow)
            changed += "end\n";
        const auto writeKeepingTime = [&](const std::string& text, bool sameTime) {
            Folder.Write("Module.dfm", text); // in place: the same file, still open
            const timespec times[2] = {{0, UTIME_OMIT},
                                       sameTime ? timespec{Version.ModifiedSeconds, Version.ModifiedNanoseconds}
                                                : timespec{Version.ModifiedSeconds + 5, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, Path().c_str(), times, 0), 0);
        };
        writeKeepingTime(changed, c.SameTime);
        try {
            released.Restore(5 * PageBytes, 5 * PageBytes + 10, TReadBackReason::Part);
            ADD_FAILURE() << "a changed file was read back";
        } catch (const EFileChangedError& e) {
            EXPECT_EQ(e.Message, Path() + ": changed on disk since it was opened; nothing written");
        }
        if (c.SameTime) {
            // Put back: what the text holds is still what was read, and comes back so.
            writeKeepingTime(Original, true);
            released.RestoreAll();
            EXPECT_EQ(Text, Original);
        }
    }
}

TEST_F(ReleasedTextTest, AFileChangedBeforeTheFirstReleaseKeepsItsText) {
    Folder.Write("Module.dfm", Original + "more\n");
    TReleasedText released(Text, Path(), Version, Blocks);
    released.Release(0, Text.size());
    EXPECT_EQ(released.ReleasedBytes(), 0u);
    EXPECT_EQ(Text, Original);
}

// A tree of a text given back counts a line from the nearest mark before it, and brings back only
// the bytes from there: the lines of a part read again take none of the rest.
TEST_F(ReleasedTextTest, ATreeCountsLinesFromTheMarkBeforeThem) {
    if (TReleasedText::Kept())
        GTEST_SKIP() << "BRELT_RELEASED_TEXT=keep releases nothing";
    auto shared = std::make_shared<std::string>(Text);
    auto released = std::make_shared<TReleasedText>(*shared, Path(), Version, Blocks);
    const TFormTree whole(std::make_shared<const std::string>(Original), false);
    const std::size_t mark = 12 * PageBytes + 17;
    released->MarkLine(static_cast<std::uint32_t>(mark), static_cast<std::uint32_t>(whole.Line(mark) - 1));
    released->Release(0, shared->size());
    TFormTree tree(shared, false);
    tree.UseReleasedText(released);
    // Asked backwards, as a reader of problems asks.
    for (const std::size_t at : {mark + 3000, mark + 40, mark + 2000}) {
        const TSourcePos expected = whole.Position(static_cast<std::uint32_t>(at));
        const TSourcePos found = tree.Position(static_cast<std::uint32_t>(at));
        EXPECT_EQ(found.Line, expected.Line) << at;
        EXPECT_EQ(found.Column, expected.Column) << at;
    }
    EXPECT_TRUE(released->Released(0, 11 * PageBytes)) << "nothing well before the mark came back";
}
