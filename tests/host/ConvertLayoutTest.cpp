// brelt-designer convert on a module of each environment's layout: text to binary to text gives
// the same bytes, the line ends are the environment's or those --eol asks for, and the layout
// is that of the environment of the file written.
#include "platform/rtl/RegularFile.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Converts whole modules with the host and compares the text that comes back byte for byte. Layout
// reads a fixture from the source tree as it stands, line ends included. One test takes each
// fixture to binary and back, the other writes a single binary form out in several ways.
std::string Layout(const std::string& name) {
    return ReadRegularFile(std::string(BRELT_SOURCE_DIR) + "/tests/platform/fixtures/layouts/" + name);
}

} // namespace

TEST(ConvertLayout, EachLayoutComesBackByteForByte) {
    TTempFolder folder;
    for (const std::string name : {"Delphi.dfm", "Lazarus.lfm"}) {
        const std::string text = Layout(name);
        // An empty fixture would have no layout to compare, so the test stops here.
        ASSERT_FALSE(text.empty()) << name;
        // The prefix keeps the text apart from the binary written next under the plain name, while
        // both keep the extension that decides the layout.
        folder.Write("Text-" + name, text);
        const std::string binary = folder.File(name);
        const THostRun toBinary =
            RunHost({"convert", folder.File("Text-" + name), "--to", "binary", "--output", binary});
        ASSERT_EQ(toBinary.ExitCode, 0) << toBinary.Err;
        const THostRun toText = RunHost({"convert", binary, "--to", "text"});
        ASSERT_EQ(toText.ExitCode, 0) << toText.Err;
        EXPECT_EQ(toText.Out, text) << name << ": the environment's line ends, CR LF for a .dfm, LF for a .lfm";
    }
}

TEST(ConvertLayout, LineEndsAndLayoutFollowTheFileWritten) {
    TTempFolder folder;
    folder.Write("Module.lfm", "object F: TForm\n  Caption = 'Caf\xC3\xA9'\n  Zoom = 1.5\nend\n");
    // All rows read this one binary file. It has no lines, so the line ends in their results come
    // from the writing side.
    ASSERT_EQ(
        RunHost({"convert", folder.File("Module.lfm"), "--to", "binary", "--output", folder.File("Bin.lfm")}).ExitCode,
        0);
    struct TCase {
        const char* Name;
        std::vector<std::string> Args;
        std::string Out;
    };
    // The bytes C3 A9 are one character in UTF-8, code point 233. A .lfm keeps them within the
    // quotes, a .dfm writes #233 behind the closing quote.
    const TCase cases[] = {
        {"a .lfm as Lazarus writes it",
         {"convert", folder.File("Bin.lfm"), "--to", "text"},
         "object F: TForm\n  Caption = 'Caf\xC3\xA9'\n  Zoom = 1.5\nend\n"},
        {"with CR LF asked for",
         {"convert", folder.File("Bin.lfm"), "--to", "text", "--eol", "crlf"},
         "object F: TForm\r\n  Caption = 'Caf\xC3\xA9'\r\n  Zoom = 1.5\r\nend\r\n"},
        {"written to a .dfm, as Delphi writes it",
         {"convert", folder.File("Bin.lfm"), "--to", "text", "--output", folder.File("Out.dfm")},
         "object F: TForm\r\n  Caption = 'Caf'#233\r\n  Zoom = 1.500000000000000000\r\nend\r\n"},
    };
    for (const TCase& c : cases) {
        const THostRun run = RunHost(c.Args);
        ASSERT_EQ(run.ExitCode, 0) << c.Name << ": " << run.Err;
        // The size is tested before the word at index 4 is read, since the first row has four
        // words. With --output there the text is in Out.dfm, otherwise on standard output.
        const bool toFile = c.Args.size() > 5 && c.Args[4] == "--output";
        EXPECT_EQ(toFile ? folder.Read("Out.dfm") : run.Out, c.Out) << c.Name;
    }
}
